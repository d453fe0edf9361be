// XdgFolders.h: the user's home folder and the XDG base folders, read by one rule for every lookup.
#pragma once

#include <string>
#include <vector>

namespace mastline {

// What the process environment says, as the rule reads it; an unset variable is empty.
struct XdgVariables {
    std::string Home; // $HOME, else the home folder of the account this process runs as
    std::string DataHome;
    std::string DataDirs;
    std::string ConfigHome;
};

// The variables of this process, read at the call.
XdgVariables ProcessXdgVariables();

// The data folders in their order of precedence: $XDG_DATA_HOME (else Home/.local/share, none without a
// home), then each of $XDG_DATA_DIRS (else /usr/local/share/ and /usr/share/). Relative entries are
// dropped, as the base directory rules say.
std::vector<std::string> XdgDataFoldersOf(const XdgVariables& variables);

// $XDG_CONFIG_HOME when it is absolute, else Home/.config; empty without a home.
std::string XdgConfigHomeOf(const XdgVariables& variables);

// The same, for this process.
std::string HomeFolder();
std::vector<std::string> XdgDataFolders();
std::string XdgConfigHome();

// The home folder of the account this process runs as, from the user database: not $HOME, which a caller
// may set to anything. Empty when the account has none.
std::string AccountHome();

// name below folder, with one separator whether or not the folder ends with one.
std::string InFolder(const std::string& folder, const std::string& name);

} // namespace mastline
