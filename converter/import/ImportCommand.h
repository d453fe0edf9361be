// ImportCommand.h: revlift --import: writes a settings file from another bar's launchers, or lists the
// sources found here.
#pragma once

#include "converter/import/LauncherSources.h"
#include "platform/files/Files.h"

#include <string>
#include <vector>

namespace mastline {

struct ImportRequest {
    std::string Source;       // one of kImportSources; empty to list the sources found
    std::string File;         // the settings file to write
    std::string FolderToMake; // the user's settings folder when it does not exist yet; else empty
    bool Force {false};       // replace an existing settings file
};

struct ImportOutcome {
    int Status {1};                     // 0 written (or listed), 1 nothing written
    std::string Output;                 // for standard output: one line a button, or a line a source
    std::vector<std::string> Sentences; // for standard error: notes and the reason nothing was written
};

// An existing settings file is kept unless Force is set; with Force it is replaced at once (through the
// file service's atomic replace) and keeps its texture, start state and hidden mode when it reads as a
// settings file. A new file gets the Flat texture, starts full-length, hidden mode off. Nothing is written
// when the source cannot be read or gives no button.
ImportOutcome RunImport(const ImportRequest& request, const ImportEnvironment& environment, Files& files);

} // namespace mastline
