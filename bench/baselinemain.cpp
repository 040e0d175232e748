// The baseline program: started as the game is (app/main.cpp), showing the plain-Qt window.

#include "baseline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wordrop"));
    QApplication::setDesktopFileName(QStringLiteral(WORDROP_APP_ID));

    Baseline window;
    return QApplication::exec();
}
