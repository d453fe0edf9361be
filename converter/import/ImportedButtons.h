// ImportedButtons.h: the bar's buttons made from another bar's launchers: name, icon and program of each.
#pragma once

#include "converter/import/LauncherSources.h"
#include "model/ButtonEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace mastline {

struct ImportedButtons {
    std::vector<ButtonEntry> Buttons; // at most 15, Index from 1
    std::vector<std::string> Notes;   // sentences: each launcher left out, and why
};

// Reads each launcher's desktop entry with the desktop entry reader and makes a button of it: the entry's
// Name in the user's language (else the plain Name, else the file's name), its Icon as written, and as
// the program the desktop file id when the file lies in an applications folder of dataFolders and the id
// finds this very file, else the file's full path. Entries that cannot be read, that are marked Hidden
// (deleted), or whose name, icon or program holds a line break or a NUL (the settings file could not hold
// them) are left out with a note. After fifteen buttons the remaining launchers are not read: one note
// names them.
ImportedButtons BuildButtons(const std::vector<Launcher>& launchers,
                             const std::vector<std::string>& dataFolders, std::string_view source);

// The program line for a desktop file at path: its desktop file id when that finds the same file, else the
// path.
std::string ProgramFor(const std::string& path, const std::vector<std::string>& dataFolders);

} // namespace mastline
