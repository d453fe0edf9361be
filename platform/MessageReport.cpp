// MessageReport.cpp: message boxes over QMessageBox, and stderr.
#include "platform/MessageReport.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace mastline {
namespace {

void ToStderr(const std::string& sentence)
{
    const QString program = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\n", program.isEmpty() ? "mastline" : program.toLocal8Bit().constData(),
                 sentence.c_str());
}

void Box(QMessageBox::Icon icon, const std::string& title, const std::string& sentence)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(sentence), QMessageBox::Ok);
    box.setObjectName("MastlineMessage");
    box.exec();
}

} // namespace

void MessageReport::Failure(const std::string& title, const std::string& sentence)
{
    ToStderr(sentence);
    Box(QMessageBox::Warning, title, sentence);
}

void MessageReport::Warning(const std::string& sentence)
{
    ToStderr(sentence);
}

void MessageReport::Notice(const std::string& title, const std::string& sentence)
{
    ToStderr(sentence);
    Box(QMessageBox::Information, title, sentence);
}

} // namespace mastline
