// Report.h: tells the user about a failure, in a sentence.
#pragma once

#include <string>

namespace mastline {

class Report {
public:
    virtual ~Report() = default;
    // Shows the sentence to the user (message box and stderr) and returns when it has been seen.
    virtual void Failure(const std::string& title, const std::string& sentence) = 0;
    // One line on stderr only, for problems that must not interrupt the user (an icon that will not load).
    virtual void Warning(const std::string& sentence) = 0;
    // An informative notice (message box and stderr), e.g. the first start without a settings file.
    virtual void Notice(const std::string& title, const std::string& sentence) = 0;

    enum class Answer {
        First,  // the first of the two answers offered
        Second, // the second
        None    // no answer: the question could not be shown
    };
    // Asks a question that has two answers, each a short command such as "Save over it" (message box and
    // stderr), and returns which one the user chose once they have. Escape and the box's close button do
    // not answer it: the user has to choose.
    virtual Answer Ask(const std::string& title, const std::string& question, const std::string& first,
                       const std::string& second) = 0;
};

} // namespace mastline
