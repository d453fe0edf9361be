// CommandLine.h: turns a button's command line into a program to run and its arguments, without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mastline {

struct SplitWords {
    std::vector<std::string> Words;
    bool UnclosedQuote {false}; // a double quote opened a group that the text never closed
};

// Splits like QProcess::splitCommand: blanks separate words, double quotes group blanks into a word,
// three double quotes in a row stand for one literal double quote, and an empty word is dropped.
// Blanks are the ASCII white-space characters; every other byte is kept as it is, so a file name that is
// not valid UTF-8 reaches the program unchanged.
SplitWords SplitCommandLine(std::string_view text);

struct ResolvedCommand {
    std::string Program;                // the file to execute; empty when Problem is set
    std::vector<std::string> Arguments; // the argument vector, the program's name as written first
    std::string Problem;                // why nothing can be run, a clause such as "foo was not found
                                        // on the search path"; empty when Program is set
};

// Resolves a command line. A text that holds a "/" and names an existing file is that file, run with
// no arguments, so paths with blanks work unquoted. Otherwise the text is split; a first word with a
// "/" is a path (relative to the current directory), one without is looked up in the colon-separated
// searchPath. Only executable regular files resolve; everything else gets a Problem.
ResolvedCommand ResolveCommandLine(const std::string& text, const std::string& searchPath);

// The first executable regular file called name in the colon-separated searchPath (an empty entry is
// the current directory); empty when there is none.
std::string FindOnSearchPath(const std::string& name, const std::string& searchPath);

// Why the file at path cannot be run, as a clause naming it; empty when it is an executable regular file.
std::string ProblemWithProgramFile(const std::string& path);

// The search path to use: $PATH, or the system's default when it is not set.
std::string CurrentSearchPath();

} // namespace mastline
