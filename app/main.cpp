#include "window/desktop.h"
#include "window/frmwordrop.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wordrop")); // WM_CLASS: StartupWMClass
    QApplication::setDesktopFileName(QStringLiteral(WORDROP_APP_ID));

    desktop::keepWindowsFixed();

    rt::DesktopServices services;
    frmWordrop window(services);
    window.load();
    const int status = QApplication::exec();
    // On Wayland the program ends here, its windows already gone, without Qt's teardown of the
    // connection: that can hang for good. Qt stops its event thread while that thread still
    // holds a read the main thread handed it, and never gives it back; its frame thread, woken
    // by the compositor's last replies, then waits in that read for ever, and so does the main
    // thread, joining it. The program keeps nothing to save; the compositor frees the rest.
    if (QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"))) {
#if defined(__SANITIZE_ADDRESS__)
        // What would have been found leaked at the end, found now.
        __lsan_do_leak_check();
#endif
        std::fflush(nullptr);
        std::quick_exit(status);
    }
    return status;
}
