#pragma once

#include "fakeservices.h"
#include "window/elements.h"
#include "window/frmwordrop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

// A loaded window whose first secret word is chosen, played through its widgets.
struct Game
{
    explicit Game(const char *word = "abate")
    {
        services.nextWord(word);
        window.load();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            QTest::qFail("the window did not become active", __FILE__, __LINE__);
    }

    // Types into the guess box, then clicks ENTER.
    void guess(const QString &typed)
    {
        QTest::keyClicks(window.txtGuess, typed);
        QTest::mouseClick(window.cmdEnter, Qt::LeftButton);
    }

    // Pastes with Ctrl+V, then clicks ENTER.
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window.txtGuess, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(window.cmdEnter, Qt::LeftButton);
    }

    // The cells as the player sees them: the letter where revealed, '.' where hidden.
    QString cells() const
    {
        QString shown;
        for (const Label *cell : window.lbl1)
            shown += visible(cell) ? cell->caption() : QStringLiteral(".");
        return shown;
    }

    // How many figure parts are shown, checking they are shown in order, from the head.
    int figure() const
    {
        const auto parts = window.figure();
        size_t shown = 0;
        while (shown < parts.size() && visible(parts[shown].element))
            ++shown;
        for (size_t later = shown; later < parts.size(); ++later) {
            if (visible(parts[later].element))
                return -1; // a part shown out of order
        }
        return int(shown);
    }

    QStringList titles() const
    {
        QStringList all;
        for (const auto &message : services.messages)
            all << message.title;
        return all;
    }

    FakeServices services;
    frmWordrop window { services };
};
