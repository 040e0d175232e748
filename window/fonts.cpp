#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace design {

void registerBundledFonts()
{
    [[maybe_unused]] static const bool registered = [] {
        for (const QString &file : {QStringLiteral(":/fonts/ComicNeue-Regular.otf"),
                 QStringLiteral(":/fonts/ComicNeue-Bold.otf")})
            QFontDatabase::addApplicationFont(file);
        return true;
    }();
}

} // namespace design
