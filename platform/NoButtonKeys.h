// NoButtonKeys.h: the keys of a window system that gives a program no keys of its own to take.
#pragma once

#include "platform/ButtonKeys.h"

namespace mastline {

// Holds no key; the problem points to the key bindings of the desktop, which can start a button anyway.
class NoButtonKeys : public ButtonKeys {
public:
    const std::string& Problem() const override { return m_problem; }
    std::vector<int> HeldNumbers() const override { return {}; }

private:
    std::string m_problem {
        "--keys needs an X11 display, and this bar does not run on one; give your desktop's key bindings the "
        "command MastlineBeta --launch N instead (with --settings-dir or --user-settings as the bar has "
        "them)."};
};

} // namespace mastline
