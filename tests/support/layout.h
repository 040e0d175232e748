#pragma once

// Where the window's elements belong, in pixels at 96 dots per inch: the expected values the
// layout and drawing tests check against, written out independently of the design tables.

#include <QLine>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <array>
#include <string_view>

namespace expected {

inline constexpr const char *kTitle = " Wordrop";
inline constexpr QSize kClientArea { 473, 363 };

struct Rect
{
    const char *name;
    int index; // within lbl1, else -1
    QRect pixels;
};

inline constexpr std::array<Rect, 13> kRects = { {
        { "lbl1", 0, { 104, 240, 41, 41 } },
        { "lbl1", 1, { 160, 240, 41, 41 } },
        { "lbl1", 2, { 216, 240, 41, 41 } },
        { "lbl1", 3, { 272, 240, 41, 41 } },
        { "lbl1", 4, { 328, 240, 41, 41 } },
        { "imgHead", -1, { 184, 48, 32, 32 } },
        { "lbltot", -1, { 339, 20, 60, 33 } },
        { "lbltotal", -1, { 347, 60, 42, 30 } },
        { "lblwro", -1, { 339, 160, 60, 33 } },
        { "lblwrong", -1, { 336, 200, 65, 17 } },
        { "lblguess", -1, { 80, 314, 113, 25 } },
        { "txtGuess", -1, { 194, 312, 49, 31 } },
        { "cmdEnter", -1, { 340, 314, 49, 25 } },
} };

// The place of the element `name` (of cell `index` for lbl1) in kRects.
inline QRect rect(std::string_view name, int index = -1)
{
    for (const Rect &r : kRects) {
        if (r.name == name && r.index == index)
            return r.pixels;
    }
    QTest::qFail("no such element in the expected layout", __FILE__, __LINE__);
    return {};
}

struct Line
{
    const char *name;
    QLine pixels; // from the first end point to the second, both drawn
};

inline constexpr std::array<Line, 4> kGallows = { {
        { "Line9", { 72, 216, 152, 216 } }, // base
        { "Line1", { 112, 24, 112, 216 } }, // upright
        { "Line7", { 112, 24, 200, 24 } }, // beam
        { "Line8", { 200, 24, 200, 48 } }, // rope
} };

// The figure's lines, in the order wrong guesses show them; before them the head, imgHead.
inline constexpr std::array<Line, 5> kFigureLines = { {
        { "LneBody", { 200, 80, 200, 145 } },
        { "LneLeftArm", { 152, 112, 200, 88 } },
        { "LneRightArm", { 200, 88, 256, 112 } },
        { "LneLeftLeg", { 168, 192, 200, 144 } },
        { "LneRightLeg", { 200, 144, 232, 192 } },
} };

inline constexpr std::array<Line, 5> kUnderlines = { {
        { "Line2", { 104, 272, 144, 272 } },
        { "Line3", { 160, 272, 200, 272 } },
        { "Line4", { 216, 272, 256, 272 } },
        { "Line5", { 272, 272, 312, 272 } },
        { "Line6", { 328, 272, 368, 272 } },
} };

// The ends of the line `name` in kGallows, kFigureLines or kUnderlines.
inline QLine line(std::string_view name)
{
    const auto find = [&](const auto &lines) {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const Line &l) { return l.name == name; });
        return found == lines.end() ? nullptr : &*found;
    };
    for (const Line *found : { find(kGallows), find(kFigureLines), find(kUnderlines) }) {
        if (found)
            return found->pixels;
    }
    QTest::qFail("no such line in the expected layout", __FILE__, __LINE__);
    return {};
}

} // namespace expected
