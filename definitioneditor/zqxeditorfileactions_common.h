// Texts shared by the File menu's actions: a tool tip with the shortcut as portable text.
#pragma once

#include <QKeySequence>
#include <QString>

namespace zqxeditor {

inline QString toolTipWithShortcut(const QString& tip, const QKeySequence& shortcut)
{
    return QString(tip).replace(QStringLiteral("%0"), shortcut.toString(QKeySequence::PortableText));
}

} // namespace zqxeditor
