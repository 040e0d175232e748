#include "window/desktop.h"
#include "window/frmwordrop.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wordrop")); // WM_CLASS: StartupWMClass
    QApplication::setDesktopFileName(QStringLiteral(WORDROP_APP_ID));

    desktop::keepWindowsFixed();

    rt::DesktopServices services;
    frmWordrop window(services);
    window.load();
    return desktop::leave(QApplication::exec());
}
