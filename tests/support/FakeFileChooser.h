// FakeFileChooser.h: a file chooser that answers as the test says and records the filters it was given.
#pragma once

#include "forms/CommonDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline::testing {

class FakeFileChooser {
public:
    // The chooser to hand in; it must not outlive this object.
    forms::FileChooser Chooser()
    {
        return [this](QWidget*, const std::string& filter) {
            Filters.push_back(filter);
            return Answer;
        };
    }

    std::optional<std::string> Answer; // nothing: the user cancels
    std::vector<std::string> Filters;
};

} // namespace mastline::testing
