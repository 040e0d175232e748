// Entry 11 of the register (platform.h): a line edit's menu items by name.

#include "platform.h"

#include <QAction>
#include <QLineEdit>

namespace platform {

bool isLineEditAction(const QAction *item, QLatin1StringView name)
{
    if (!item->objectName().isEmpty())
        return item->objectName() == name;
    // Qt 6.4: the caption, without the shortcut Qt shows after a tab.
    const QString caption = name == QLatin1StringView("edit-paste")  ? QLineEdit::tr("&Paste")
                            : name == QLatin1StringView("edit-copy") ? QLineEdit::tr("&Copy")
                            : name == QLatin1StringView("edit-cut")  ? QLineEdit::tr("Cu&t")
                                                                     : QString();
    return !caption.isEmpty() && item->text().section(u'\t', 0, 0) == caption;
}

} // namespace platform
