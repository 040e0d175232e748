// Linked into the bench builds of the game and of the baseline, never into the game itself: with
// WORDROP_FIRST_PAINT set, the program prints the monotonic clock once its main window has been
// painted for the first time, and with WORDROP_FIRST_PAINT=exit it then ends at once, so that what
// is measured stops there. Unset, it does nothing after one look at the environment.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(bool exitAfter)
        : m_exitAfter(exitAfter)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow *>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: runs once the paint of the whole window and its flush have returned.
            QMetaObject::invokeMethod(this, &FirstPaint::painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void painted()
    {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        if (m_exitAfter)
            _exit(0); // no tear-down: it is not part of what is measured
        deleteLater();
    }

    bool m_exitAfter;
};

void installFirstPaint()
{
    const char *mode = std::getenv("WORDROP_FIRST_PAINT");
    if (!mode || !*mode)
        return;
    auto *probe = new FirstPaint(std::strcmp(mode, "exit") == 0);
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaint)
