// DesktopFileId.h: where a desktop file id (such as org.gnome.Calculator.desktop) is found.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mastline {

// The file of the id in the applications folder of the first data folder that has one, or empty. A '-' of
// the id may stand for a '/' of a subfolder (kde-foo.desktop may be kde/foo.desktop); within one data folder
// the plain file of each level is tried before its subfolders. An id never names a file outside the
// applications folders: one with a '/' names nothing, and "." and ".." are no subfolders of an id.
// Links to folders are followed; the walk takes time in proportion to the folders it reaches times the
// parts of the id, however many links lead to the same folder.
std::string FindDesktopFileId(const std::string& id, const std::vector<std::string>& dataFolders);

// The same, adding to folderVisits the number of times a folder was searched, for the tests of the walk.
std::string FindDesktopFileId(const std::string& id, const std::vector<std::string>& dataFolders,
                              std::size_t& folderVisits);

} // namespace mastline
