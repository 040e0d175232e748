// The run-time services of a real desktop session: the message box as the player sees it (a real
// QMessageBox, closed from a timer while it is open), and the random generator's range.

#include "support/game.h"

#include <QMessageBox>
#include <QTimer>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct Shown
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    bool modal;
    QSizeF device; // its size in device pixels
};

// Watches for message boxes while the test runs; each one is read and closed with its OK button,
// as the player would, so that the call that opened it returns.
class MessageBoxCloser : public QObject
{
public:
    MessageBoxCloser()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown.append({ box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                           box->isModal(), QSizeF(box->size()) * box->devicePixelRatioF() });
            box->button(QMessageBox::Ok)->click();
        });
        m_poll.start(5);
    }

    QList<Shown> shown;

private:
    QTimer m_poll;
};

// The real services, with the word drawn chosen as FakeServices chooses it.
class DesktopWithWord : public rt::DesktopServices
{
public:
    float rnd() override { return m_draw; }
    void choose(const char *word)
    {
        FakeServices chooser;
        chooser.nextWord(word);
        m_draw = chooser.draws.front();
    }

private:
    float m_draw = 0.5f;
};

} // namespace

class TestDesktopServices : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxShowsTheIconOfItsStyle_data();
    void messageBoxShowsTheIconOfItsStyle();
    void everyMessageOfTheGameCarriesItsIcon();
    void everyMessageFillsWholeDevicePixels();
    void rndStaysBelowOne_data();
    void rndStaysBelowOne();
    void rndCoversTheRangeEvenly();
    void timerIsATimeOfDay();
};

void TestDesktopServices::messageBoxShowsTheIconOfItsStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("0: OK alone") << int(rt::OkOnly) << QMessageBox::NoIcon;
    QTest::newRow("48: exclamation") << int(rt::Exclamation) << QMessageBox::Warning;
    QTest::newRow("16: run-time error") << int(rt::Critical) << QMessageBox::Critical;
}

void TestDesktopServices::messageBoxShowsTheIconOfItsStyle()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::Icon, icon);
    QWidget owner;
    owner.show();
    MessageBoxCloser closer;
    rt::DesktopServices services;
    services.msgBox(&owner, QStringLiteral("The prompt."), style, QStringLiteral("The title"));
    QCOMPARE(closer.shown.size(), 1); // msgBox returned only once the box was closed
    const Shown &box = closer.shown[0];
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.title, QStringLiteral("The title"));
    QCOMPARE(box.text, QStringLiteral("The prompt."));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(box.modal);
}

// One game lost, one won and the About box, through real message boxes.
void TestDesktopServices::everyMessageOfTheGameCarriesItsIcon()
{
    MessageBoxCloser closer;
    DesktopWithWord services;
    services.choose("abate");
    frmWordrop window(services);
    QVERIFY(window.load());
    const auto guess = [&](const QString &typed) {
        QTest::keyClicks(window.txtGuess, typed);
        QTest::keyClick(window.txtGuess, Qt::Key_Return);
    };
    guess(QStringLiteral("1"));
    for (const QChar letter : QStringLiteral("ZQXJKW"))
        guess(letter);
    services.choose("happy");
    window.mnunewgame->trigger();
    for (const QChar letter : QStringLiteral("HAPY"))
        guess(letter);
    window.mnuAbout->trigger();

    QStringList seen;
    for (const Shown &box : closer.shown)
        seen << QStringLiteral("%1: %2").arg(box.title).arg(int(box.icon));
    const int warning = QMessageBox::Warning, none = QMessageBox::NoIcon;
    QCOMPARE(seen, (QStringList { QStringLiteral("Invalid Letter: %1").arg(warning),
                                  QStringLiteral("You lost!: %1").arg(warning),
                                  QStringLiteral("We have a winner!: %1").arg(warning),
                                  QStringLiteral("About Wordrop: %1").arg(none) }));
}

// On a scaled screen (QT_SCALE_FACTOR, set by CTest) too: the box is painted to its last row and
// column only where its size is whole in device pixels.
void TestDesktopServices::everyMessageFillsWholeDevicePixels()
{
    MessageBoxCloser closer;
    DesktopWithWord services;
    services.choose("abate");
    frmWordrop window(services);
    QVERIFY(window.load());
    for (const QString &typed : { QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("A") }) {
        QTest::keyClicks(window.txtGuess, typed);
        QTest::keyClick(window.txtGuess, Qt::Key_Return);
    }
    window.mnuAbout->trigger();
    QCOMPARE(closer.shown.size(), 3);
    for (const Shown &box : closer.shown) {
        const QSizeF device = box.device;
        QVERIFY2(device.width() == std::round(device.width())
                         && device.height() == std::round(device.height()),
                 qPrintable(QStringLiteral("%1: %2 by %3 device pixels")
                                    .arg(box.title)
                                    .arg(device.width())
                                    .arg(device.height())));
    }
    // The window too, down to its last row: its width is the client area's, as designed.
    const qreal height = window.height() * window.devicePixelRatioF();
    QCOMPARE(height, std::round(height));
}

// Seeds at the edges of the clock's range and of a float, and seeds from the clock's range whose
// generator gives one of its 128 largest raw values within the first thousand draws: scaled
// carelessly, those round up to 1.0f.
void TestDesktopServices::rndStaysBelowOne_data()
{
    QTest::addColumn<float>("seed");
    QTest::newRow("midnight") << 0.0f;
    QTest::newRow("negative zero") << -0.0f;
    QTest::newRow("last instant of the day") << 86399.9921875f;
    QTest::newRow("largest float") << std::numeric_limits<float>::max();
    QTest::newRow("smallest float above zero") << std::numeric_limits<float>::denorm_min();
    QTest::newRow("raw 0xffffffc1 at draw 217") << 24665.25f;
    QTest::newRow("raw 0xfffffffb at draw 857") << 46909.75f;
}

void TestDesktopServices::rndStaysBelowOne()
{
    QFETCH(float, seed);
    rt::DesktopServices services;
    services.randomize(seed);
    for (int i = 0; i < 1000; ++i) {
        const float r = services.rnd();
        if (!(r >= 0.0f && r < 1.0f))
            QFAIL(qPrintable(QStringLiteral("draw %1 is %2").arg(i + 1).arg(double(r), 0, 'g', 9)));
    }
}

// Many draws from the generator as the game seeds it, and from its default state.
void TestDesktopServices::rndCoversTheRangeEvenly()
{
    constexpr int kDraws = 1 << 24;
    for (const bool seeded : { false, true }) {
        rt::DesktopServices services;
        if (seeded)
            services.randomize(services.timer());
        float lowest = 1.0f, highest = 0.0f;
        double sum = 0;
        for (int i = 0; i < kDraws; ++i) {
            const float r = services.rnd();
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
            sum += double(r);
        }
        QVERIFY2(lowest >= 0.0f && highest < 1.0f, qPrintable(QString::number(double(highest))));
        QVERIFY(lowest < 1e-5f && highest > 1.0f - 1e-5f);
        QVERIFY(std::abs(sum / kDraws - 0.5) < 1e-3);
    }
}

void TestDesktopServices::timerIsATimeOfDay()
{
    rt::DesktopServices services;
    const float t = services.timer();
    QVERIFY(t >= 0.0f && t < 86400.0f);
}

QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
