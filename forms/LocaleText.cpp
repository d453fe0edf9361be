// LocaleText.cpp: dates and times through QLocale.
#include "forms/LocaleText.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace mastline::forms {

std::string LongDateTimeText(const LocalDateTime& time)
{
    const QLocale locale;
    // Qt writes an invalid date as an empty text, so the result would then be just the blank and
    // the time.
    const QDate date(time.Year, time.Month, time.Day);
    return (locale.toString(date, QLocale::LongFormat) + QLatin1Char(' ') +
            locale.toString(QTime(time.Hour, time.Minute), QLocale::ShortFormat))
        .toStdString();
}

std::string ShortTimeText(const LocalDateTime& time)
{
    // An hour outside 0 to 23 or a minute outside 0 to 59 gives an empty text.
    return QLocale().toString(QTime(time.Hour, time.Minute), QLocale::ShortFormat).toStdString();
}

} // namespace mastline::forms
