// The face picture: the ICO file kept in app/icons, decoded here byte by byte and by Qt's own ICO
// reader, and the images the window uses, all against the pixel maps.

#include "support/facecolours.h"
#include "window/face.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace {

// A map's symbol as the ICO stores it, and as it shows.
struct Pixel
{
    bool masked;
    int colourIndex;
    QRgb argb;
};

// The standard 16-colour palette, as blue, green, red, reserved.
constexpr quint32 kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// A masked pixel stores index 0; any other the first palette entry of its colour.
Pixel expectedPixel(char symbol)
{
    const QRgb argb = expected::faceArgb(symbol);
    const bool masked = qAlpha(argb) == 0;
    const auto *entry = std::find(std::begin(kPalette), std::end(kPalette), argb & 0xffffff);
    if (argb == 1 || entry == std::end(kPalette))
        QTest::qFail(qPrintable(QStringLiteral("unknown symbol '%1' in a map").arg(symbol)),
                     __FILE__, __LINE__);
    return { masked, masked ? 0 : int(entry - std::begin(kPalette)), argb };
}

char symbolAt(int size, int x, int y)
{
    return size == 32 ? face::kLarge[size_t(y)][size_t(x)] : face::kSmall[size_t(y)][size_t(x)];
}

} // namespace

class TestFace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mapsHoldOnlyTheFourSymbols();
    void icoHasTheHeaderAndTwoDirectoryEntries();
    void icoImage_data();
    void icoImage();
    void qtsIcoReaderSeesTheMaps();
    void windowImagesAreTheMaps();

private:
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_ico.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_ico.constData() + at); }
    quint8 u8(qsizetype at) const { return quint8(m_ico.at(at)); }

    QByteArray m_ico;
};

void TestFace::initTestCase()
{
    QFile file(QStringLiteral(WORDROP_ICONS_DIR "/wordrop.ico"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    m_ico = file.readAll();
    QCOMPARE(m_ico.size(), 1078);
    QCOMPARE(m_ico, face::ico()); // the kept file is the one the maps make now
}

void TestFace::mapsHoldOnlyTheFourSymbols()
{
    for (const int size : { 32, 16 }) {
        for (int y = 0; y < size; ++y) {
            const std::string_view row
                    = size == 32 ? face::kLarge[size_t(y)] : face::kSmall[size_t(y)];
            QCOMPARE(int(row.size()), size);
            QVERIFY2(row.find_first_not_of(".KOY") == std::string_view::npos, row.data());
        }
    }
}

void TestFace::icoHasTheHeaderAndTwoDirectoryEntries()
{
    QCOMPARE(u16(0), 0); // reserved
    QCOMPARE(u16(2), 1); // an icon, not a cursor
    QCOMPARE(u16(4), 2); // two images
    const struct
    {
        int size, bytes, offset;
    } entries[] = { { 32, 744, 6 + 2 * 16 }, { 16, 296, 6 + 2 * 16 + 744 } };
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = 6 + 16 * i;
        QCOMPARE(u8(at), entries[i].size); // width
        QCOMPARE(u8(at + 1), entries[i].size); // height
        QCOMPARE(u8(at + 2), 16); // colours
        QCOMPARE(u8(at + 3), 0); // reserved
        QCOMPARE(u16(at + 4), 1); // planes
        QCOMPARE(u16(at + 6), 4); // bits a pixel
        QCOMPARE(u32(at + 8), quint32(entries[i].bytes));
        QCOMPARE(u32(at + 12), quint32(entries[i].offset));
    }
    QCOMPARE(6 + 2 * 16 + 744 + 296, m_ico.size()); // nothing before, between or after
}

void TestFace::icoImage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("offset");
    QTest::newRow("32 by 32") << 32 << 38;
    QTest::newRow("16 by 16") << 16 << 38 + 744;
}

// The bitmap header, the palette, the colour bits (4 a pixel, high nibble first) and the mask
// (1 a pixel, high bit first), rows bottom-up and padded to 4 bytes.
void TestFace::icoImage()
{
    QFETCH(int, size);
    QFETCH(int, offset);

    QCOMPARE(u32(offset), 40u); // BITMAPINFOHEADER
    QCOMPARE(qint32(u32(offset + 4)), size);
    QCOMPARE(qint32(u32(offset + 8)), 2 * size); // colour bits and mask together
    QCOMPARE(u16(offset + 12), 1); // planes
    QCOMPARE(u16(offset + 14), 4); // bits a pixel
    QCOMPARE(u32(offset + 16), 0u); // uncompressed
    const int colourRow = size / 2; // 16 or 8 bytes: already a multiple of 4
    const int maskRow = 4; // 32 or 16 bits, padded to 32
    QCOMPARE(u32(offset + 20), quint32(size * (colourRow + maskRow)));
    for (int field = 24; field < 40; field += 4)
        QCOMPARE(u32(offset + field), 0u); // resolution, colours used and important: defaults

    const int palette = offset + 40;
    for (int i = 0; i < 16; ++i)
        QCOMPARE(u32(palette + 4 * i), kPalette[i]);

    const int colours = palette + 16 * 4;
    const int mask = colours + size * colourRow;
    QCOMPARE(mask + size * maskRow, offset + (size == 32 ? 744 : 296));
    for (int y = 0; y < size; ++y) {
        const int row = size - 1 - y; // stored bottom-up
        for (int x = 0; x < size; ++x) {
            const char symbol = symbolAt(size, x, y);
            const Pixel want = expectedPixel(symbol);
            const int colour = (u8(colours + row * colourRow + x / 2) >> (x % 2 ? 0 : 4)) & 0xf;
            const bool masked = (u8(mask + row * maskRow + x / 8) >> (7 - x % 8)) & 1;
            const QByteArray where
                    = QStringLiteral("pixel %1, %2 ('%3')").arg(x).arg(y).arg(symbol).toLatin1();
            QVERIFY2(masked == want.masked, where);
            QVERIFY2(colour == want.colourIndex, where); // index 0 under every masked pixel
        }
        for (int x = size; x < 8 * maskRow; ++x) // the padding of a 16-pixel mask row
            QVERIFY(!((u8(mask + row * maskRow + x / 8) >> (7 - x % 8)) & 1));
    }
}

// A second reader, not written here: the file is a valid ICO for others too.
void TestFace::qtsIcoReaderSeesTheMaps()
{
    QBuffer buffer(&m_ico);
    QImageReader reader(&buffer, "ico");
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), 2);
    for (const int size : { 32, 16 }) {
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(read.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb want = expectedPixel(symbolAt(size, x, y)).argb;
                const QRgb got = read.pixel(x, y);
                if (qAlpha(want) == 0)
                    QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                else
                    QCOMPARE(got, want);
            }
        }
        reader.jumpToNextImage();
    }
}

void TestFace::windowImagesAreTheMaps()
{
    QCOMPARE(face::icon().availableSizes(), (QList<QSize> { { 32, 32 }, { 16, 16 } }));
    for (const int size : { 32, 16 }) {
        const QImage shown
                = face::icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                QCOMPARE(shown.pixel(x, y), expectedPixel(symbolAt(size, x, y)).argb);
        }
    }
}

QTEST_MAIN(TestFace)
#include "tst_face.moc"
