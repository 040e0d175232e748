#pragma once

// The program itself, started under a clock that stands still at noon (faketime), so that its
// first words are known: the window's own draw under the same clock, made here.

#include "window/elements.h"
#include "window/frmwordrop.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace program {

// The real services on a clock that stands at noon, as faketime holds the program's clock.
class ClockAtNoon : public rt::DesktopServices
{
public:
    float timer() override { return 12 * 3600.0f; }
};

// The program's first two words: at start-up, then after New Game.
inline QStringList firstWords()
{
    ClockAtNoon services;
    frmWordrop window(services);
    window.load();
    QStringList words;
    for (int game = 0; game < 2; ++game) {
        QString word;
        for (const Label *cell : window.lbl1)
            word += cell->caption();
        words << word;
        window.mnunewgame_Click();
    }
    return words;
}

// libfaketime itself, from Debian's multiarch library folder.
inline QString libfaketime()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arch : lib.entryList({ QStringLiteral("*-linux-gnu*") }, QDir::Dirs)) {
        const QString path = lib.filePath(arch + QStringLiteral("/faketime/libfaketime.so.1"));
        if (QFileInfo::exists(path))
            return path;
    }
    return lib.filePath(QStringLiteral("faketime/libfaketime.so.1"));
}

// Starts WORDROP_BINARY under the frozen clock. The library is preloaded directly: the faketime
// wrapper's semaphore fails now and then when several start at once ("sem_open: File exists"),
// and the program then never starts.
inline void start(QProcess &process, QProcessEnvironment environment)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), libfaketime());
    environment.insert(QStringLiteral("FAKETIME"), QStringLiteral("2026-01-01 12:00:00"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    // Only the clock: timers run, and files keep their times, or fontconfig would take its
    // caches for stale and write them again, under the other programs' feet.
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
    // A sanitized program: faketime's library is loaded before the sanitizer's.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? QString() : QStringLiteral(":"))
                               + QStringLiteral("verify_asan_link_order=0"));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("WORDROP_BINARY"), {});
    if (!process.waitForStarted())
        QTest::qFail("the program did not start", __FILE__, __LINE__);
}

// The keys that win the first game: each letter of the word once, each followed by Enter.
inline QStringList winningKeys(const QString &word)
{
    QStringList keys;
    for (const QChar letter : word) {
        if (!keys.contains(letter.toLower()))
            keys << letter.toLower() << QStringLiteral("Return");
    }
    return keys;
}

// The keys that lose a game: six letters not in the word, each followed by Enter.
inline QStringList losingKeys(const QString &word)
{
    QStringList keys;
    for (char letter = 'a'; keys.size() < 12; ++letter) {
        if (!word.contains(QChar(letter).toUpper()))
            keys << QString(QChar(letter)) << QStringLiteral("Return");
    }
    return keys;
}

} // namespace program
