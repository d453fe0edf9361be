// DroppedEntry.h: the button entry that a file dropped on the bar or the button list becomes.
#pragma once

#include "model/BarModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace mastline {

class Programs;

inline constexpr const char* kDropTitle = "MastlineBeta";

struct DropResult {
    std::optional<ButtonEntry> Entry; // Name, ProgramPath and IconPath filled in; Index is the caller's
    std::string Problem;              // a sentence for the user when nothing can be added
};

// What a drop adds, given the raw text/uri-list it carried and how many entries there are: the first file
// of this computer in the list (see ReadDropList; this machine's host name counts as local), as
//  - a desktop entry (a name ending in ".desktop"): its Name in the user's language (else the file's name
//    without ".desktop"), its Icon, and the entry's path as the program;
//  - an executable regular file: its file name and its path, which the bar runs as it stands;
//  - anything else (a document, a folder): its file name, and xdg-open with the path, quoted for the bar's
//    command-line splitting, as the program.
// A full list (15 entries), a list beyond the reader's bounds, a drop with no local file or an entry that
// cannot be read is a Problem instead. What the file is, programs says.
DropResult EntryForDrop(std::string_view uriList, int entryCount, const Programs& programs);

// text as one word of the bar's command-line splitting: in double quotes, a double quote as three.
std::string QuotedForCommandLine(const std::string& text);

} // namespace mastline
