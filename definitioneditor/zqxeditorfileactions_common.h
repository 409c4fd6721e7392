// Shared by the editor's menu actions: a tool tip with the shortcut as portable text, and the address of
// a page of the documentation site (its host is the setting "Help/DocumentationUrl").
#pragma once

#include <uicore/settingsmanager.h>

#include <QKeySequence>
#include <QString>
#include <QUrl>

namespace zqxeditor {

inline QString toolTipWithShortcut(const QString& tip, const QKeySequence& shortcut)
{
    return QString(tip).replace(QStringLiteral("%0"), shortcut.toString(QKeySequence::PortableText));
}

inline QUrl documentationPage(const QString& path)
{
    QString host = ui::core::SettingsManager::instance()
                       ->value(QStringLiteral("Help/DocumentationUrl"), QStringLiteral("https://docs.vornix.example"))
                       .toString();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(host + path);
}

} // namespace zqxeditor
