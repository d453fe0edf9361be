// RevliftOptions.cpp: revlift takes no option of its own, only FILE.
#include "converter/RevliftOptions.h"

#include "settings/SettingsValues.h"

namespace mastline {

RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments)
{
    RevliftStart start;
    const ProgramRows program {
        kRevliftProgram,
        std::string(
            "Converts an old Mastline settings file to the current format. Its window shows FILE, or\n") +
            kSettingsFileName + " in the current directory; Convert rewrites that file.",
        "FILE",
        [&](const std::string& file) { start.File = file; },
        {}};
    start.Decision = ReadStartOptions(arguments, program);
    return start;
}

} // namespace mastline
