/*
 * Turns two character maps into Qt images and, byte by byte, into a Windows icon file. Both routes
 * fetch a map with rowsOf() and translate its characters with colourOf(): image() takes the ARGB
 * value, icoImage() the palette index and the mask bit. ico() writes its directory ahead of the
 * encoded images, with sizes and offsets from imageBytes(), which must therefore agree with what
 * icoImage() really appends.
 */
#include "face.h"

#include <QtEndian>

namespace face {

// clang-format off
const std::array<std::string_view, 32> kLarge = {
    "............KKKKKKKK............",
    ".........KKKYYYYYYYYKKK.........",
    ".......KKYYYYYYYYYYYYYYKK.......",
    "......KKYYYYYYYYYYYYYYYYKK......",
    ".....KYYYYYYYYYYYYYYYYYYYYK.....",
    "....KYYYYYYYYYYYYYYYYYYYYYYK....",
    "...KYYYYYYYYYYYYYYYYYYYYYYYYK...",
    "..KKYYYYYYYYYYYYYYYYYYYYYYYYKK..",
    "..KYYYYYYYYKKYYYYYYKKYYYYYYYYK..",
    ".KYYYYYYYYKKKKYYYYKKKKYYYYYYYYK.",
    ".KYYYYYYYYKKKKYYYYKKKKYYYYYYYYK.",
    ".KYYYYYYYYKKKKYYYYKKKKYYYYYYYYK.",
    "KYYYYYYYYYKKKKYYYYKKKKYYYYYYYYYK",
    "KYYYYYYYYYKKKKYYYYKKKKYYYYYYYYYK",
    "KYYYYYYYYYYKKYYYYYYKKYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYKYYYYYYYYYYYYYYYKYYYYYYK",
    "KYYYYYYYKYYYYYYYYYYYYYYYKYYYYYYK",
    ".KYYYYYYKYYYYYYYYYYYYYYYKYYYYYK.",
    ".KYYYYYYYKYYYYYYYYYYYYYKYYYYYYK.",
    ".KYYYYYYYKKYYYYYYYYYYYKKYYYYYYK.",
    "..KYYYYYYYKKYYYYYYYYYKKYYYYYYK..",
    "..KKYYYYYYYKKYYYYYYYKKYYYYYYKK..",
    "...KYYYYYYYYYKKKKKKKYYYYYYYYK...",
    "....KYYYYYYYYYYYYYYYYYYYYYYK....",
    ".....KYYYYYYYYYYYYYYYYYYYYK.....",
    "......KKYYYYYYYYYYYYYYYYKK......",
    ".......KKYYYYYYYYYYYYYYKK.......",
    ".........KKKYYYYYYYYKKK.........",
    "............KKKKKKKK............",
};

// Drawn on its own, not scaled down from kLarge: it uses 'O', which the large map does not. Each
// row needs 16 characters, because the readers index columns unchecked.
const std::array<std::string_view, 16> kSmall = {
    ".....KKKKKK.....",
    "...KKYYYYYYKK...",
    "..KYYYYYYYYYYK..",
    ".KYYYYYYYYYYYYK.",
    ".KYYYKKYYKKYYYK.",
    "KYYYYKKYYKKYYYYK",
    "KYYYYKKYYKKYYYYK",
    "KYYYYKKYYKKYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYKYYYYYYKYYYK",
    "KYYYKYYYYYYKYYYK",
    ".KYY.KYYYYKOYYK.",
    ".KYYY.KKKKOYYYK.",
    "..KYYYYYYYYYYK..",
    "...KKYYYYYYKK...",
    ".....KKKKKK.....",
};
// clang-format on

namespace {

// '.' and 'K' share palette index 0, so in the icon file the mask bit alone tells transparent from
// black. An index must fit in the 4 bits a pixel has.
struct Colour
{
    char symbol;
    quint8 paletteIndex;
    QRgb argb;
};

// The map's colours and their places in the standard 16-colour palette.
constexpr std::array<Colour, 4> kColours = { {
        { '.', 0, 0x00000000 },
        { 'K', 0, 0xff000000 },
        { 'O', 3, 0xff808000 },
        { 'Y', 11, 0xffffff00 },
} };

constexpr std::array<QRgb, 16> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// A character without an entry in kColours ends in undefined behaviour in a release build, so add
// the entry before using the character in a map.
const Colour &colourOf(char symbol)
{
    for (const Colour &colour : kColours) {
        if (colour.symbol == symbol)
            return colour;
    }
    Q_UNREACHABLE();
}

const std::string_view *rowsOf(int size)
{
    return size == 32 ? kLarge.data() : kSmall.data();
}

void append16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void append32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

constexpr int rowBytes(int bits) // rows of a bitmap are padded to 32 bits
{
    return (bits + 31) / 32 * 4;
}

// Header, palette, colour rows, mask rows. For 32: 40 + 64 + 32 * 16 + 32 * 4 = 744; for 16: 40 +
// 64 + 16 * 8 + 16 * 4 = 296.
constexpr int imageBytes(int size)
{
    return 40 + 16 * 4 + size * rowBytes(size * 4) + size * rowBytes(size);
}

// One icon image: the bitmap header, the palette, the colour bits and the mask, bottom row first.
QByteArray icoImage(int size)
{
    QByteArray out;
    append32(out, 40);
    append32(out, quint32(size));
    append32(out, quint32(size * 2)); // the colour bits and the mask, stacked
    append16(out, 1);
    append16(out, 4);
    append32(out, 0);
    append32(out, quint32(imageBytes(size) - 40 - 16 * 4));
    for (int i = 0; i < 4; ++i)
        append32(out, 0);
    for (const QRgb rgb : kStandardPalette)
        append32(out, rgb); // RGBQUAD is blue, green, red, 0: the little-endian form of 0xRRGGBB

    const std::string_view *rows = rowsOf(size);
    QByteArray colours, mask;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray colourRow(rowBytes(size * 4), '\0'), maskRow(rowBytes(size), '\0');
        for (int x = 0; x < size; ++x) {
            const char symbol = rows[y][size_t(x)];
            // Two pixels share a byte, the left one in the high half: 'K' then 'Y' gives 0x0b.
            colourRow[x / 2]
                    = char(colourRow[x / 2] | colourOf(symbol).paletteIndex << (x % 2 ? 0 : 4));
            // A set mask bit means transparent, with the leftmost pixel in the highest bit: x = 10
            // sets 0x20 in byte 1.
            if (symbol == '.')
                maskRow[x / 8] = char(maskRow[x / 8] | 0x80 >> (x % 8));
        }
        colours += colourRow;
        mask += maskRow;
    }
    return out + colours + mask;
}

} // namespace

QImage image(int size)
{
    // The colours are fully opaque or all zero, so their premultiplied form is the same; a
    // translucent one would need multiplying first.
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    const std::string_view *rows = rowsOf(size);
    for (int y = 0; y < size; ++y) {
        // Written a row at a time: setPixel() checks and detaches the image for every pixel.
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size; ++x)
            row[x] = colourOf(rows[y][size_t(x)]).argb;
    }
    return picture;
}

// QPixmap needs a QGuiApplication; image() and ico() do not, so a plain command-line tool can call
// them.
QPixmap pixmap(int size)
{
    return QPixmap::fromImage(image(size));
}

QIcon icon(const QPixmap &large)
{
    QIcon both;
    both.addPixmap(large);
    both.addPixmap(pixmap(16));
    return both;
}

QByteArray ico()
{
    QByteArray out;
    append16(out, 0);
    append16(out, 1); // an icon
    append16(out, 2);
    // The 6-byte directory header and two 16-byte entries come first, so the 32-pixel image starts
    // at 38 and the 16-pixel one at 38 + 744 = 782. The images must be appended in the order of
    // this loop.
    quint32 offset = 6 + 2 * 16;
    for (const int size : { 32, 16 }) {
        out.append(char(size));
        out.append(char(size));
        out.append(char(16)); // colours
        out.append('\0');
        append16(out, 1); // planes
        append16(out, 4); // bits a pixel
        append32(out, quint32(imageBytes(size)));
        append32(out, offset);
        offset += quint32(imageBytes(size));
    }
    return out + icoImage(32) + icoImage(16);
}

} // namespace face
