#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace design {

void registerBundledFonts()
{
#ifdef WORDROP_BUNDLED_FONT
    [[maybe_unused]] static const bool registered = [] {
        // Parsing the bundled files costs more than asking: most systems have one of the faces.
        if (QFontDatabase::hasFamily(QStringLiteral("Comic Sans MS"))
            || QFontDatabase::hasFamily(QStringLiteral("Comic Neue")))
            return false;
        for (const QString &file : { QStringLiteral(":/fonts/ComicNeue-Regular.otf"),
                                     QStringLiteral(":/fonts/ComicNeue-Bold.otf") })
            QFontDatabase::addApplicationFont(file);
        return true;
    }();
#endif
}

} // namespace design
