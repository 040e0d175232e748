/*
 * Stands in for the desktop services so that tests run unattended: calls are recorded, and random
 * values come from a queue that tests fill.
 */
#include "fakeservices.h"

#include "game/wordlist.h"

#include <QTest>

#include <algorithm>

void FakeServices::msgBox(QWidget *, const QString &prompt, int style, const QString &title)
{
    const Message message { prompt, style, title };
    messages.append(message);
    if (whileOpen)
        whileOpen(message);
}

void FakeServices::randomize(float seed)
{
    seeds.append(seed);
}

float FakeServices::rnd()
{
    if (draws.empty())
        return 0.5f;
    const float r = draws.front();
    draws.pop_front();
    return r;
}

float FakeServices::drawFor(int index)
{
    // Aims at the middle of the entry's interval, away from rounding at its edges: 129 gives 128.5
    // / 617, about 0.2083.
    return (float(index) - 0.5f) / float(words::kCount);
}

void FakeServices::nextWord(const char *word)
{
    const auto found = std::find(words::kWords.begin(), words::kWords.end(), word);
    if (found == words::kWords.end())
        QTest::qFail("word not in the list", __FILE__, __LINE__);
    draws.push_back(drawFor(int(found - words::kWords.begin()) + 1));
}
