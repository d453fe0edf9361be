// ButtonKeys.h: keys that start the bar's buttons from whichever window has the focus.
#pragma once

#include <string>
#include <vector>

namespace mastline {

// What a backend made of the keys asked for: the numbers it holds, and a sentence for the user about those
// it could not take. Destroying the object lets go of every key.
class ButtonKeys {
public:
    virtual ~ButtonKeys() = default;
    // A sentence for the user, or empty when every key was taken.
    virtual const std::string& Problem() const = 0;
    // The button numbers whose keys this bar holds, in order.
    virtual std::vector<int> HeldNumbers() const = 0;
};

} // namespace mastline
