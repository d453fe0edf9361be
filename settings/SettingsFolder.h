// SettingsFolder.h: the folder where the bar reads and saves mastline.ini, chosen once at start.
#pragma once

#include <string>

namespace mastline {

struct FolderChoice {
    std::string Folder;        // absolute, symbolic links resolved; empty when Problem is set
    std::string Problem;       // a sentence for the user: the bar cannot start on this folder
    bool CreateOnSave {false}; // the folder does not exist yet: the first save makes it
};

// The current directory. A directory that was removed after the program was started in it cannot be
// resolved: a problem, never another folder in its place.
FolderChoice CurrentFolder();

// A folder named on the command line: it must exist and be a folder.
FolderChoice GivenFolder(const std::string& folder);

// The user's configuration folder for the bar: "mastline" in XDG_CONFIG_HOME when that is an absolute
// path, else in ~/.config. Nothing is created here; a missing folder is made by the first save. A problem
// ends with `otherwise`, the program's other way to name its file.
struct UserEnvironment {
    std::string ConfigHome; // $XDG_CONFIG_HOME
    std::string Home;       // $HOME, or the home folder of the user's account when that is unset
};
FolderChoice UserSettingsFolder(const UserEnvironment& environment,
                                const std::string& otherwise = "use --settings-dir DIR");

// The environment of this process.
UserEnvironment ProcessUserEnvironment();

} // namespace mastline
