#include "canvas/tlguitheme.h"

#include "resources/qzyvthemesettings.h"

namespace {

const QString kContainerGroup = QStringLiteral("Container");
const QString kObjectGroup = QStringLiteral("Object");

bool themeIsContainer(TLObjProps::ObjectType type)
{
    const unsigned value = static_cast<unsigned>(type);
    return value >= 1 && value <= 3;
}

// What a kind shows in its banner when the theme names nothing.
QStringList themeDefaultBanner(TLObjProps::ObjectType type)
{
    switch (static_cast<unsigned>(type)) {
    case TLObjProps::Bookmark:
    case TLObjProps::SubDocumentIONode: return {"ExpandButton", "Text"};
    case TLObjProps::Loop: return {"ExpandButton", "ParamButton", "Text"};
    case TLObjProps::RecordNode: return {"ExpandButton", "Image", "Text", "DataCacheButton"};
    default: return {"ExpandButton", "Image", "Text", "ParamButton"};
    }
}

} // namespace

TLGUITheme* TLGUITheme::instance()
{
    static TLGUITheme theme(QZYVThemeSettings::instance());
    return &theme;
}

TLGUITheme::TLGUITheme(QZYVThemeSettings* settings)
    : settings_(settings)
{
}

QString TLGUITheme::groupFor(TLObjProps::ObjectType type)
{
    switch (static_cast<unsigned>(type)) {
    case TLObjProps::Bookmark: return QStringLiteral("Bookmark");
    case TLObjProps::Loop: return QStringLiteral("Loop");
    case TLObjProps::Container: return kContainerGroup;
    case TLObjProps::Annotation:
    case TLObjProps::SummaryAnnotation: return QStringLiteral("Annotation");
    case TLObjProps::SubDocumentIONode: return QStringLiteral("SubDocIO");
    case TLObjProps::RecordNode: return QStringLiteral("FeatureType");
    case TLObjProps::Transformer: return QStringLiteral("Transformer");
    default: return kObjectGroup;
    }
}

QStringList TLGUITheme::lookupGroups(TLObjProps::ObjectType type)
{
    QStringList groups{groupFor(type)};
    if (themeIsContainer(type))
        groups << kContainerGroup;
    groups << kObjectGroup;
    // A container's own group is the container group; a kind without a group of its own uses the object group.
    groups.removeDuplicates();
    return groups;
}

double TLGUITheme::number(TLObjProps::ObjectType type, const QString& key) const
{
    if (!settings_)
        return 0.0;
    for (const QString& group : lookupGroups(type)) {
        const double value = settings_->themeValue<double>(group + QLatin1Char('/') + key, 0.0);
        if (value != 0.0)
            return value;
    }
    return 0.0;
}

double TLGUITheme::bannerHeight(TLObjProps::ObjectType type) const
{
    return number(type, QStringLiteral("BannerHeight"));
}

double TLGUITheme::componentMargin(TLObjProps::ObjectType type) const
{
    return number(type, QStringLiteral("ComponentMargin"));
}

QStringList TLGUITheme::bannerLayout(TLObjProps::ObjectType type) const
{
    if (settings_) {
        for (const QString& group : lookupGroups(type)) {
            const QStringList names = settings_->themeValue<QStringList>(group + QStringLiteral("/BannerLayout"));
            if (!names.isEmpty())
                return names;
        }
    }
    return themeDefaultBanner(type);
}

double TLGUITheme::horizontalSpacer() const
{
    return settings_ ? settings_->themeValue<double>(QStringLiteral("Layout/HorizontalSpace"), 0.0) : 0.0;
}

double TLGUITheme::verticalSpacer() const
{
    return settings_ ? settings_->themeValue<double>(QStringLiteral("Layout/VerticalSpace"), 0.0) : 0.0;
}
