// The register's entry 9 (platform.h): a screen reader's announcement, where Qt has none.

#include "platform.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace platform {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt had announcements: an element of the notification role that is shown, which a screen
// reader speaks wherever the focus is. It reads its last words and is in no element's children,
// so that it is never met when the window is read element by element.
class Notification : public QAccessibleObject
{
public:
    Notification(QObject *speaker, QWidget *window)
        : QAccessibleObject(speaker)
        , m_window(window)
    { }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_window);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property(kWords).toString() : QString();
    }
    QRect rect() const override { return {}; }

    static constexpr const char *kWords = "words";

private:
    QWidget *m_window;
};
#endif

} // namespace

void announce(QObject *speaker, QWidget *window, const QString &words)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(speaker);
    QAccessibleAnnouncementEvent announcement(window, words);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    speaker->setProperty(Notification::kWords, words);
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(speaker);
    if (!notification) {
        notification = new Notification(speaker, window);
        QAccessible::registerAccessibleInterface(notification); // Qt deletes it with the speaker
    }
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace platform
