#pragma once

#include "window/runtime.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

// Records message boxes instead of blocking on them, serves chosen random values and a fixed time
// of day, and notes End.
class FakeServices : public rt::Services
{
public:
    struct Message
    {
        QString prompt;
        int style;
        QString title;
    };

    void msgBox(QWidget *owner, const QString &prompt, int style, const QString &title) override;
    void randomize(float seed) override;
    float rnd() override;
    float timer() override { return timeOfDay; }
    void end() override { ++ends; }

    // The value that draws entry `index` of the word table.
    static float drawFor(int index);
    // Makes the next draw select `word`.
    void nextWord(const char *word);

    QList<Message> messages;
    std::function<void(const Message &)> whileOpen; // runs while a box is "open"
    std::deque<float> draws; // served first; afterwards a fixed value
    QList<float> seeds;
    int ends = 0;
    float timeOfDay = 45296.25f; // 12:34:56.25
};
