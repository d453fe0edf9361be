// TempDir.h: RAII guards for tests: a temporary directory, optionally the current directory.
#pragma once

#include <string>
#include <vector>

namespace mastline::testing {

// A fresh directory, removed with everything in it when the guard goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

// The names of the entries of a directory, sorted: what a test expects to find there and nothing else.
std::vector<std::string> FileNames(const std::string& directory);

// Makes a directory the current one for the guard's life.
class CurrentDirGuard {
public:
    explicit CurrentDirGuard(const std::string& directory);
    ~CurrentDirGuard();
    CurrentDirGuard(const CurrentDirGuard&) = delete;
    CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

private:
    std::string m_previous;
};

} // namespace mastline::testing
