// EditorFlags.h: the button list editor's four flags, held by the dialog object across loads.
#pragma once

namespace mastline {

struct EditorFlags {
    bool UpDisabled {false};
    bool DownDisabled {false};
    bool CreateDisabled {false};
    bool DeleteDisabled {false};
    bool operator==(const EditorFlags&) const = default;
};

} // namespace mastline
