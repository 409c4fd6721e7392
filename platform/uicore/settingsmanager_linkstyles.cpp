// The user's connection-style list, kept as JSON text in the settings.
#include "linkstyle.h"
#include "settingsmanager.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace ui::core {

const QString SettingsManager::kLinkStylesKey = QStringLiteral("Link Styles");

// Names and colours both matter elsewhere: getDefaultLinkStyle falls back on "<Default>" from this
// list, and updateLinkStyleColours compares stored colours with these to fill in a missing one.
QList<LinkStyle> SettingsManager::builtInLinkStyles()
{
    const Colour<int> line(60, 60, 60);
    const Colour<int> lineDark(200, 200, 200);
    const Colour<int> rejected(204, 41, 41);
    const Colour<int> rejectedDark(255, 110, 110);
    return {
        LinkStyle(QStringLiteral("<Default>"), line, lineDark, LinkStyle::kSolidLine, LinkStyle::kNormalWidth),
        LinkStyle(QStringLiteral("Thick"), line, lineDark, LinkStyle::kSolidLine, LinkStyle::kThickWidth),
        LinkStyle(QStringLiteral("Extra Thick"), line, lineDark, LinkStyle::kSolidLine, LinkStyle::kExtraThickWidth),
        LinkStyle(QStringLiteral("Rejected"), rejected, rejectedDark, LinkStyle::kDashLine, LinkStyle::kNormalWidth),
    };
}

// The built-in styles stand in only when the text is not a JSON array. A stored "[]" is a valid
// choice and returns an empty list.
QList<LinkStyle> SettingsManager::getLinkStyles()
{
    const QString json = getSettingString(kLinkStylesKey, QString());
    bool ok = false;
    const QList<LinkStyle> styles = fromJsonLinkStyles(json, &ok);
    return ok ? styles : builtInLinkStyles();
}

LinkStyle SettingsManager::getDefaultLinkStyle()
{
    const QString defaultName = QStringLiteral("<Default>");
    LinkStyle style;
    // The user's own "<Default>" comes first; their list may lack one, and then the built-in entry
    // is used.
    if (matchingLinkStyle(getLinkStyles(), defaultName, style))
        return style;
    matchingLinkStyle(builtInLinkStyles(), defaultName, style);
    return style;
}

// The first exact, case-sensitive match wins. Without a match, style is left untouched, so a
// caller must check the result or pass in a usable value.
bool SettingsManager::matchingLinkStyle(const QList<LinkStyle>& styles, const QString& name, LinkStyle& style)
{
    for (const LinkStyle& candidate : styles) {
        if (candidate.name() == name) {
            style = candidate;
            return true;
        }
    }
    return false;
}

QString SettingsManager::toJsonLinkStyles(const QList<LinkStyle>& styles)
{
    QJsonArray array;
    for (const LinkStyle& style : styles)
        array.append(style.toJson());
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// ok may be null. It reports only whether the text as a whole is an array; entries that are not
// objects are dropped silently, so [1,{}] sets ok to true and yields one style.
QList<LinkStyle> SettingsManager::fromJsonLinkStyles(const QString& json, bool* ok)
{
    QList<LinkStyle> styles;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    const bool isArray = error.error == QJsonParseError::NoError && document.isArray();
    if (ok)
        *ok = isArray;
    if (!isArray)
        return styles;
    for (const QJsonValue& entry : document.array()) {
        if (entry.isObject())
            styles << LinkStyle::fromJson(entry.toObject());
    }
    return styles;
}

} // namespace ui::core
