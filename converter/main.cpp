// main.cpp: revlift, the converter of old settings files: one window, no command-line arguments.
#include "art/Catalogue.h"
#include "converter/RevliftForm.h"
#include "platform/MessageReport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("revlift");
    // The window's close box ends the program, and nothing else: closing a message box must not.
    QApplication::setQuitOnLastWindowClosed(false);

    const mastline::Catalogue catalogue;
    mastline::MessageReport report;
    mastline::RevliftForm form(report);
    form.SetIcon(catalogue.ConverterIcon());
    form.CloseBox = [] { QApplication::quit(); };
    form.Show();
    return QApplication::exec();
}
