#pragma once

// How far a text stands out from what is behind it, read from a picture of the screen, by WCAG
// 2.1's contrast ratio.

#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>

namespace contrast {

// WCAG 2.1's relative luminance of an sRGB colour, and the contrast ratio of two colours.
inline double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
           + 0.0722 * linear(qBlue(colour));
}

inline double ratio(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QString hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

// A text as the screen shows it in an area: its background is the area's commonest colour, its
// ink the colour that stands out from that the most, and `inked` counts the pixels that stand
// out by the ratio wanted. No text at all reads as a ratio of 1.
struct Reading
{
    QString element;
    QRgb background = 0;
    QRgb ink = 0;
    double ratio = 1;
    int inked = 0;

    QString describe() const
    {
        return QStringLiteral("%1: %2 on %3, %4 : 1 (%5 pixels)")
                .arg(element, hex(ink), hex(background))
                .arg(ratio, 0, 'f', 2)
                .arg(inked);
    }
};

constexpr double kWanted = 4.5;
constexpr int kLeastInk = 10; // pixels: the smallest text measured, a digit, has far more

inline Reading readText(const QString &element, const QImage &image, QRect area)
{
    Reading reading;
    reading.element = element;
    area &= image.rect();
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    if (counts.empty())
        return reading;
    reading.background = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                             return a.second < b.second;
                         })->first;
    reading.ink = reading.background;
    for (const auto &[colour, count] : counts) {
        const double ratio = contrast::ratio(colour, reading.background);
        if (ratio > reading.ratio) {
            reading.ratio = ratio;
            reading.ink = colour;
        }
        if (ratio >= kWanted)
            reading.inked += count;
    }
    return reading;
}

// The readings below the ratio wanted, or with too little ink to be a text, one a line.
inline QString faults(const QList<Reading> &readings)
{
    QStringList found;
    for (const Reading &reading : readings) {
        if (reading.ratio < kWanted || reading.inked < kLeastInk)
            found << reading.describe();
    }
    return found.join(u'\n');
}

} // namespace contrast
