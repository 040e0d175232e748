#pragma once

// What a guess changed, said aloud to a screen reader in one short utterance: the letter found and
// its cells, or the wrong letter and the figure, the new total and, after a loss, the word. It is
// derived from the elements alone, after the handler has made its changes, so the handlers know
// nothing of it; and it names only letters that the window shows.

#include <QObject>
#include <QString>

#include <array>

class frmWordrop;

class Narrator : public QObject
{
    Q_OBJECT
public:
    // Watches the window's cells and figure; it belongs to the window.
    explicit Narrator(frmWordrop *window);

    // What the elements show now against what was last said: empty when nothing new is shown.
    QString news();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shown
    {
        std::array<bool, 5> cells {};
        int parts = 0; // of the figure
    };
    Shown shownNow() const;
    void sayWhenHeard();
    void sayNews();

    frmWordrop *m_window;
    Shown m_said;
    bool m_pending = false;
    QObject *m_speaker; // the notification a screen reader hears, where announcements are lacking
};
