#pragma once

#include <QRgb>

namespace expected {

// How a symbol of the face picture's maps shows: '.' transparent, 'K' black, 'O' olive,
// 'Y' yellow. Anything else is no symbol of the maps: 1, which no pixel read back can be.
constexpr QRgb faceArgb(char symbol)
{
    switch (symbol) {
    case '.':
        return 0x00000000;
    case 'K':
        return 0xff000000;
    case 'O':
        return 0xff808000;
    case 'Y':
        return 0xffffff00;
    default:
        return 1;
    }
}

} // namespace expected
