// Checks that the baseline still shows the game's window: the same widgets in the same order, of
// the same classes and names, at the same places, with the same fonts, palettes, looks, pictures
// and menu items, hidden and shown alike as the game shows them after start-up. The benchmarks
// compare the two, so they run this first: a change to the window that the baseline misses would
// make the comparison meaningless.

#include "baselinewindow.h"
#include "quietservices.h"

#include "window/frmwordrop.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

QStringList describe(const QWidget *w)
{
    QStringList facts;
    const QRect g = w->geometry();
    facts << QString::fromLatin1(w->metaObject()->className()) << w->objectName()
          << QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
          << (w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
          << w->font().toString() << QFontInfo(w->font()).family()
          << QString::number(QFontInfo(w->font()).pixelSize())
          << QString::number(w->backgroundRole()) << QString::number(w->foregroundRole())
          << QString::number(w->autoFillBackground()) << QString::number(w->isEnabled());
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
             QPalette::ButtonText, QPalette::Base, QPalette::Text})
        facts << w->palette().color(role).name();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (!w->isHidden())
            facts << label->text();
        facts << QString::number(label->alignment()) << QString::number(label->frameStyle())
              << QString::number(label->wordWrap()) << QString::number(label->indent())
              << QString::number(label->margin()) << QString::number(label->textFormat());
        const QImage picture = label->pixmap().toImage();
        facts << QString::number(qHashBits(picture.constBits(), size_t(picture.sizeInBytes())));
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(w)) {
        facts << box->text() << QString::number(box->alignment())
              << QString::number(box->maxLength()) << QString::number(box->hasFrame());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w))
        facts << button->text() << QString::number(button->isDefault());
    return facts;
}

QStringList describeWindow(const QMainWindow &window)
{
    const auto text = [](QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
    const auto size
        = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    QStringList lines {window.windowTitle(), window.objectName(),
        window.focusWidget() ? window.focusWidget()->objectName() : QString(),
        QString::number(window.windowFlags().toInt(), 16), text(window.pos()), size(window.size()),
        size(window.minimumSize()), size(window.maximumSize()),
        QString::number(window.layout()->sizeConstraint())};
    for (const QSize iconSize : window.windowIcon().availableSizes()) {
        const QImage picture = window.windowIcon().pixmap(iconSize).toImage();
        lines << QStringLiteral("icon %1 %2")
                     .arg(size(iconSize))
                     .arg(qHashBits(picture.constBits(), size_t(picture.sizeInBytes())));
    }
    for (const QWidget *w : window.findChildren<QWidget *>())
        lines << describe(w).join(QLatin1Char('|'));
    for (const QAction *action : window.findChildren<QAction *>()) {
        lines << QStringLiteral("action %1 %2 %3")
                     .arg(action->objectName(), action->text(), action->shortcut().toString());
    }
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QuietServices services;
    frmWordrop game(services);
    game.load();
    BaselineWindow baseline;
    baseline.present();

    const QStringList expected = describeWindow(game);
    const QStringList actual = describeWindow(baseline);
    int differences = 0;
    for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i, QStringLiteral("(nothing)"));
        const QString a = actual.value(i, QStringLiteral("(nothing)"));
        if (e != a) {
            std::fprintf(stderr, "game:     %s\nbaseline: %s\n", qPrintable(e), qPrintable(a));
            ++differences;
        }
    }
    if (differences) {
        std::fprintf(stderr,
            "samewindow: the baseline differs from the game's window in %d places\n", differences);
        return 1;
    }
    std::printf("samewindow: the baseline shows the game's window (%lld facts compared)\n",
        static_cast<long long>(expected.size()));
    return 0;
}
