// main.cpp: MastlineBeta, the launcher bar: builds the services and the application, and runs.
#include "bar/MastlineApp.h"
#include "platform/MessageReport.h"
#include "platform/SystemClock.h"
#include "platform/desktop/PreferX11.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/pictures/QtPictures.h"
#include "platform/programs/PosixPrograms.h"

#include <QApplication>
#include <QDir>

int main(int, char** argv)
{
    using namespace mastline;
    PreferX11();
    // The program takes no arguments, so Qt is not handed any either.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    // The bar is a tool window; closing the dialog or a message box must not end the program.
    application.setQuitOnLastWindowClosed(false);

    X11Desktop desktop;
    PosixPrograms programs;
    QtPictures pictures;
    SystemClock clock;
    MessageReport report;
    MastlineApp app(
        {desktop, programs, pictures, clock, report, [] { return QDir::currentPath().toStdString(); }});
    if (!app.Start())
        return 1;
    return application.exec();
}
