// Fails when the plain-Qt baseline no longer shows the game's window as it first appears: the
// pictures of the two windows, pixel for pixel, and each element's class of widget, place, font
// and visibility, in creation order, hidden ones included. The benchmarks compare the two
// programs, so bench/run.sh runs this first, and CTest runs it with the suite: a change to the
// window that the baseline misses would make the comparison meaningless.

#include "baseline.h"
#include "quietservices.h"

#include "window/frmwordrop.h"
#include "window/textbox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

QString kindOf(const QWidget *w)
{
    // The game's guess box is a QLineEdit too, held as its one part.
    if (qobject_cast<const TextBox *>(w))
        return QStringLiteral("QLineEdit");
    for (const char *kind : { "QLineEdit", "QPushButton", "QLabel" }) {
        if (w->inherits(kind))
            return QString::fromLatin1(kind);
    }
    return QStringLiteral("QWidget");
}

QStringList facts(const QMainWindow &window)
{
    QStringList all { window.windowTitle(), QString::number(window.windowFlags().toInt(), 16),
                      QStringLiteral("frame %1,%2 %3x%4")
                              .arg(window.x())
                              .arg(window.y())
                              .arg(window.width())
                              .arg(window.height()) };
    for (const QSize size : window.windowIcon().availableSizes()) {
        const QImage image
                = window.windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        all << QStringLiteral("icon %1: %2")
                        .arg(size.width())
                        .arg(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
    }
    for (const QAction *action : window.findChildren<QAction *>())
        all << QStringLiteral("menu %1 %2").arg(action->text(), action->shortcut().toString());
    for (const QWidget *w : window.centralWidget()->findChildren<QWidget *>()) {
        if (qobject_cast<const TextBox *>(w->parentWidget()))
            continue; // the box's part, told with the box
        const QRect g = w->geometry();
        all << QStringLiteral("%1 %2,%3 %4x%5 %6 %7%8")
                        .arg(kindOf(w))
                        .arg(g.x())
                        .arg(g.y())
                        .arg(g.width())
                        .arg(g.height())
                        .arg(w->font().toString(), w->isHidden() ? "hidden" : "shown",
                             w->hasFocus() ? " focused" : "");
    }
    return all;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QuietServices services;
    frmWordrop game(services);
    game.load();
    Baseline baseline;

    int differences = 0;
    const QStringList want = facts(game), got = facts(baseline);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = want.value(i, QStringLiteral("(nothing)"));
        const QString g = got.value(i, QStringLiteral("(nothing)"));
        if (w != g) {
            std::fprintf(stderr, "game:     %s\nbaseline: %s\n", qPrintable(w), qPrintable(g));
            ++differences;
        }
    }
    const QImage gamePicture = game.grab().toImage(), baselinePicture = baseline.grab().toImage();
    if (gamePicture != baselinePicture) {
        std::fprintf(stderr, "the pictures of the two windows differ\n");
        gamePicture.save(QStringLiteral("samewindow-game.png"));
        baselinePicture.save(QStringLiteral("samewindow-baseline.png"));
        ++differences;
    }
    if (differences) {
        std::fprintf(stderr, "samewindow: the baseline differs from the game's window in %d ways\n",
                     differences);
        return 1;
    }
    std::printf("samewindow: the baseline shows the game's window (%lld facts and the picture)\n",
                static_cast<long long>(want.size()));
    return 0;
}
