#include "window/frmwordrop.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wordrop"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.wordrop.Wordrop"));

    rt::DesktopServices services;
    frmWordrop window(services);
    window.load();
    return QApplication::exec();
}
