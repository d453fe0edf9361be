// LauncherSources.h: where each bar or desktop keeps its launchers on this computer, and the launchers
// found there.
#pragma once

#include "converter/import/BoundedRun.h"
#include "platform/files/Files.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// What the import needs to know of the world, taken from the environment by the caller.
struct ImportEnvironment {
    std::string Home;                     // $HOME
    std::string ConfigHome;               // $XDG_CONFIG_HOME; ignored unless it is an absolute path
    std::vector<std::string> DataFolders; // the XDG data folders, in their order of precedence
    // Runs gsettings with these arguments; the real one runs the program, bounded.
    std::function<RunAnswer(const std::vector<std::string>& arguments)> Gsettings;
};

// The gsettings of this computer, run without a shell, in the C locale so that its messages can be read.
RunAnswer RunGsettings(const std::vector<std::string>& arguments);

// One launcher: a desktop file by its path, or by its desktop file id (then Path is empty).
struct Launcher {
    std::string Path;
    std::string Id;
};

struct LauncherList {
    std::vector<Launcher> Launchers; // in the source's order
    std::vector<std::string> Notes;  // sentences: what was passed over, and which order was taken
    std::string Problem;             // a sentence when the source cannot be imported at all
};

// The launchers of source (one of kImportSources). Every file is read through files, bounded; a FIFO,
// a device or a huge file is a Problem or a Note, never waited on.
LauncherList FindLaunchers(std::string_view source, const ImportEnvironment& environment, Files& files);

struct FoundSource {
    std::string Name;  // as kImportSources names it
    std::string Where; // the file or folder, or the setting, that holds its launchers
};

// The sources whose files exist for this user (gnome: whose setting gsettings can read), in the order of
// kImportSources.
std::vector<FoundSource> FindSources(const ImportEnvironment& environment);

} // namespace mastline
