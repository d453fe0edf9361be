// ScopedVariable.h: sets or clears an environment variable for a test and restores it afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace mastline::testing {

class ScopedVariable {
public:
    // A value of std::nullopt clears the variable.
    ScopedVariable(std::string name, const std::optional<std::string>& value) : m_name(std::move(name))
    {
        if (const char* old = std::getenv(m_name.c_str()))
            m_previous = old;
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ~ScopedVariable()
    {
        if (m_previous)
            setenv(m_name.c_str(), m_previous->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace mastline::testing
