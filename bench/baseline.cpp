// The baseline program: started like the game (app/main.cpp), showing BaselineWindow.

#include "baselinewindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wordrop"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.wordrop.Wordrop"));

    BaselineWindow window;
    window.present();
    return QApplication::exec();
}
