#pragma once

// The face picture: the head of the figure, the window's icon and the program's icon. The pixel
// maps are the source; the images and the ICO file are made from them.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>
#include <string_view>

namespace face {

// '.' transparent, 'K' black, 'Y' yellow, 'O' olive; row 0 is the top row.
extern const std::array<std::string_view, 32> kLarge;
extern const std::array<std::string_view, 16> kSmall;

// size is 32 or 16.
QImage image(int size);
QPixmap pixmap(int size);
// Both sizes; `large` is the 32-pixel picture when the caller has it already.
QIcon icon(const QPixmap &large = pixmap(32));

// The icon file: both images, 4 bits a pixel with the standard 16-colour palette and a 1-bit mask.
QByteArray ico();

} // namespace face
