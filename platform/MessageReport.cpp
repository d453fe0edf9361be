// MessageReport.cpp: message boxes over QMessageBox, and stderr.
#include "platform/MessageReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

// Neither answer takes the reject role, so Escape and the close button leave the question open. Keeping
// what is there is the default, since the other answer overwrites something.
Report::Answer MessageReport::Ask(const std::string& title, const std::string& question,
                                  const std::string& first, const std::string& second)
{
    ToStderr(question);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Answer::None;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(question));
    box.setObjectName("MastlineQuestion");
    QPushButton* firstButton = box.addButton(QString::fromStdString(first), QMessageBox::DestructiveRole);
    QPushButton* secondButton = box.addButton(QString::fromStdString(second), QMessageBox::AcceptRole);
    box.setDefaultButton(secondButton);
    box.exec();
    if (box.clickedButton() == firstButton)
        return Answer::First;
    if (box.clickedButton() == secondButton)
        return Answer::Second;
    return Answer::None;
}

} // namespace mastline
