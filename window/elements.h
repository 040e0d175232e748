#pragma once

// The element kinds of the window, as the handlers use them: Caption, Text, Visible and Enabled,
// and the KeyPress event of the text box.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// Visible is the element's own flag; QWidget::isVisible() is false for every child while the
// window is not shown.
inline bool visible(const QWidget *element)
{
    return !element->isHidden();
}

class Label : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
};

class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    // Runs for each character code before the box acts on it, and may change the code. Returns
    // false when the handler stopped with a run-time error: the box then drops the character.
    using KeyPressHandler = std::function<bool(qint16 &keyAscii)>;

    using QLineEdit::QLineEdit;
    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void typeCharacters(const QString &typed, QKeyEvent *event);
    void actOnKey(QKeyEvent *event);

    KeyPressHandler m_keyPress;
};

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// A straight line between two points of the window, one pixel wide, in the window-text colour.
class LineShape : public QWidget
{
    Q_OBJECT
public:
    LineShape(QPoint from, QPoint to, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from; // in the element's own coordinates
    QPoint m_to;
};

class Image : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
};
