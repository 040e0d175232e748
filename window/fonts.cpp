#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace design {

void registerBundledFonts()
{
#ifdef WORDROP_BUNDLED_FONT
    [[maybe_unused]] static const bool registered = [] {
        // Parsing the bundled files costs more than asking: most systems have one of the faces.
        // The list of families, not hasFamily(): that resolves aliases through fontconfig's
        // substitution rules, which costs more than all the rest of the look-up.
        const QStringList families = QFontDatabase::families();
        if (families.contains(QStringLiteral("Comic Sans MS"))
            || families.contains(QStringLiteral("Comic Neue")))
            return false;
        for (const QString &file : { QStringLiteral(":/fonts/ComicNeue-Regular.otf"),
                                     QStringLiteral(":/fonts/ComicNeue-Bold.otf") })
            QFontDatabase::addApplicationFont(file);
        return true;
    }();
#endif
}

} // namespace design
