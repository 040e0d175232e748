#include "window/frmwordrop.h"
#include "window/platform/platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wordrop")); // WM_CLASS: StartupWMClass
    QApplication::setDesktopFileName(QStringLiteral(WORDROP_APP_ID));

    rt::DesktopServices services;
    frmWordrop window(services);
    window.load();
    return platform::leave(QApplication::exec());
}
