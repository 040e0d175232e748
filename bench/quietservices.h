#pragma once

#include "window/runtime.h"

// The desktop's services without the modal boxes, which would wait for a player, and with a fixed
// seed, so that every run plays the same games. Keeps nothing: a long run does not grow it.
class QuietServices : public rt::DesktopServices
{
public:
    void msgBox(QWidget *, const QString &, int, const QString &) override { ++messages; }
    float timer() override { return 45296.25f; }
    void end() override { }

    long long messages = 0;
};
