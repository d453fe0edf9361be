// RevliftOptions.cpp: revlift takes no option of its own, only FILE.
#include "converter/RevliftOptions.h"

namespace mastline {

RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments)
{
    RevliftStart start;
    const ProgramRows program {
        kRevliftProgram,
        "Converts an old Mastline settings file to the current format. Its window shows FILE, or\n"
        "mastline.ini in the current directory; Convert rewrites that file.",
        "FILE",
        [&](const std::string& file) { start.File = file; },
        {}};
    start.Decision = ReadStartOptions(arguments, program);
    return start;
}

} // namespace mastline
