// Build tool: writes the face picture's icon files from its pixel maps: wordrop.ico, the icon as
// the window's design defines it, and the 16 and 32 pixel PNGs for the desktop's icon theme.
//
//   wordrop_faceicons OUTPUT_DIR

#include "face.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: wordrop_faceicons OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = out.mkpath(QStringLiteral("."))
              && write(out.filePath(QStringLiteral("wordrop.ico")), face::ico());
    for (const int size : { 16, 32 }) {
        const QString dir = QStringLiteral("%1x%1").arg(size);
        ok = ok && out.mkpath(dir)
             && face::image(size).save(out.filePath(dir + QStringLiteral("/wordrop.png")), "PNG");
    }
    if (!ok) {
        std::fprintf(stderr, "wordrop_faceicons: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
