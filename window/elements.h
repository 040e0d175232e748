#pragma once

// The element kinds of the window, as the handlers use them: Caption, Text, Visible and Enabled,
// and the KeyPress event of the text box (textbox.h; its key handling is in keyfilter.cpp).

#include "textbox.h"

#include <QLabel>
#include <QPushButton>

#include <optional>
#include <utility>

// Visible is the element's own flag; QWidget::isVisible() is false for every child while the
// window is not shown.
inline bool visible(const QWidget *element)
{
    return !element->isHidden();
}

// Draws its caption from its top edge down, unless a glyph the label can show would then reach
// below its lower edge: a face that stands in for the designed one may reach lower than that did.
// The text then moves up, by as little as keeps every glyph whole. Measured when painted with a
// caption, not before: nothing is measured for a label that starts empty.
class Label : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeText();

    qreal m_placedAt = 0; // the device pixel ratio the text was placed for
    QFont m_placedFont;
    QString m_placedCaption;
    // The first and last rows of device pixels every capital and digit inks, in m_placedFont at
    // m_placedAt: the same whatever the caption, so measured once, not at each change of it.
    std::optional<std::pair<int, int>> m_shownInk;
    int m_lift = 0; // how far up the text is drawn, in device pixels
};

// A button that shows the keyboard focus with a dotted rectangle inside its edges: the look of the
// default button alone does not change with the focus.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A straight line between two points of the window, one pixel wide, in the window-text colour.
// On a scaled screen it is as wide as the scale, in whole device pixels: wider than the element's
// own rectangle holds there, so the parent draws it then, beneath the elements above it.
class LineShape : public QWidget
{
    Q_OBJECT
public:
    LineShape(QPoint from, QPoint to, QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintScaled(QPainter &painter) const;

    QPoint m_from; // in the element's own coordinates
    QPoint m_to;
};

// Shows its picture at its natural size. On a scaled screen each of the picture's pixels becomes
// a square of device pixels: whole ones at an integer scale, blended only at the edges between
// them otherwise.
class Image : public QLabel
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap m_scaled; // the picture at m_scale, made when first painted there
    qreal m_scale = 0;
};
