// QtArguments.h: the argument list handed to Qt, which names the program's windows for the window manager.
#pragma once

#include <array>
#include <string>

namespace mastline {

// Qt gets none of the program's own options, only "-name", which makes the instance part of every window's
// WM_CLASS the program's name however the program was called (a symbolic link, a renamed file). The class
// part comes from the application name, which the program sets to the same name.
class QtArguments {
public:
    QtArguments(const char* programPath, std::string instanceName);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    // Qt keeps references to both for the application's life.
    int& Count() { return m_count; }
    char** Values() { return m_values.data(); }

private:
    std::string m_path;
    std::string m_nameOption {"-name"};
    std::string m_instanceName;
    std::array<char*, 4> m_values {};
    int m_count {3};
};

} // namespace mastline
