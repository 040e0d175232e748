#pragma once

// The window as designed: every element's place in twips, its caption, font and look. Declared
// once here; frmWordrop builds its elements from these tables.

#include <QLine>
#include <QRect>

#include <array>
#include <string_view>

class Label;
class QFont;
class QMainWindow;
class QWidget;
class LineShape;
class frmWordrop;

namespace design {

// 1440 twips an inch: 15 a pixel at 96 dots per inch. Qt's device-independent pixels carry the
// scaling on other displays.
constexpr int kTwipsPerPixel = 15;
constexpr int pixels(int twips)
{
    return twips / kTwipsPerPixel;
}

struct TwipRect
{
    int left, top, width, height;
    constexpr QRect toPixels() const
    {
        return { pixels(left), pixels(top), pixels(width), pixels(height) };
    }
};

struct TwipLine
{
    int x1, y1, x2, y2;
    constexpr QLine toPixels() const { return { pixels(x1), pixels(y1), pixels(x2), pixels(y2) }; }
};

constexpr TwipRect kClientArea = { 0, 0, 7095, 5445 };

enum class Family { WindowDefault, MsSansSerif, ComicSansMs };

struct FontDesign
{
    Family family;
    double points; // 0: the window's default size
    int weight; // 0: the window's default weight
};

constexpr FontDesign kDefaultFont = { Family::WindowDefault, 0, 0 };
constexpr FontDesign kCellFont = { Family::MsSansSerif, 13.5, 700 };
constexpr FontDesign kHeadingFont = { Family::ComicSansMs, 9, 700 };
constexpr FontDesign kPromptFont = { Family::ComicSansMs, 12, 400 };

// Button: the window's own background colour, as the buttons have it, under the scheme's button
// text. White: white whatever the scheme, under black text.
enum class Background { Transparent, Button, White };

struct LabelDesign
{
    Label *frmWordrop::*element; // null for a member of the cell array lbl1
    std::string_view name;
    int index; // within lbl1; -1 for a single element
    TwipRect rect;
    std::string_view caption;
    FontDesign font;
    bool centred;
    Background background;
    bool border;
};

struct LineDesign
{
    LineShape *frmWordrop::*element;
    std::string_view name;
    TwipLine ends;
};

extern const std::array<LabelDesign, 10> kLabels;
extern const std::array<LineDesign, 14> kLines;

constexpr TwipRect kHead = { 2760, 720, 480, 480 };
constexpr TwipRect kGuessBox = { 2910, 4680, 735, 465 };
constexpr TwipRect kEnterButton = { 5100, 4710, 735, 375 };

// The font of a design on a window whose own font is windowFont, and a label's look (alignment,
// background, border). Shared with anything else built from these tables.
QFont fontFor(const FontDesign &design, const QFont &windowFont);
void applyLook(Label *label, const LabelDesign &design);

// The window's client area, of its fixed size and background colour, set as the central widget.
QWidget *makeClientArea(QMainWindow *window);
// The layout is fixed in twips, so the frame is too: no resizing, no maximise box. The window
// opens in the middle of the screen. Between whole scales the menu bar grows by the pixels that
// make the window whole in device pixels. Call it once the menu bar and the client area exist.
void fixFrame(QMainWindow *window);

} // namespace design
