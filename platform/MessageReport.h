// MessageReport.h: reports to the user with a message box and a line on stderr.
#pragma once

#include "platform/Report.h"

namespace mastline {

class MessageReport : public Report {
public:
    void Failure(const std::string& title, const std::string& sentence) override;
    void Warning(const std::string& sentence) override;
    void Notice(const std::string& title, const std::string& sentence) override;
    Answer Ask(const std::string& title, const std::string& question, const std::string& first,
               const std::string& second) override;
};

} // namespace mastline
