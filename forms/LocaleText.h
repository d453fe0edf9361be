// LocaleText.h: dates and times written out in the user's language and the conventions of their locale.
#pragma once

#include "platform/Clock.h"

#include <string>

namespace mastline::forms {

// The weekday, the day, the month and the year written out, then the hours and minutes, as the user's
// locale (LANG, LC_TIME) writes them: "Tuesday, December 22, 2026 8:28 AM" in American English.
std::string LongDateTimeText(const LocalDateTime& time);
// The hours and minutes alone, as the locale writes them: "8:28 AM", "08:28".
std::string ShortTimeText(const LocalDateTime& time);

} // namespace mastline::forms
