#include "canvas/tlguitheme.h"

#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"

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

TLGUITheme::TLGUITheme(QZYVThemeSettings* settings) : settings_(settings)
{
    if (settings_)
        connect(settings_, &QZYVThemeSettings::themeChanged, this, &TLGUITheme::themeChanged);
}

QColor TLGUITheme::canvasColor() const
{
    const QColor colour = settings_ ? settings_->canvasColor().toQColor() : QColor();
    return colour.isValid() ? colour : QColor(Qt::white);
}

QColor TLGUITheme::popupToolBarColour() const
{
    return settings_ ? settings_->themeValue(QStringLiteral("CanvasPopupToolbarColor")).toQColor() : QColor();
}

double TLGUITheme::portConnectionGravity() const
{
    return settings_ ? settings_->themeValue<double>(QStringLiteral("Port/ConnectionGravity"), 0.0) : 0.0;
}

bool TLGUITheme::defaultGridGuideSettingBool(const QString& key) const
{
    return key == QLatin1String("GridEnable") || key == QLatin1String("GuideEnable")
        || key == QLatin1String("GuideShow");
}

double TLGUITheme::defaultGridGuideSettingReal(const QString& key) const
{
    if (key == QLatin1String("GridGravity"))
        return 40;
    if (key == QLatin1String("GuideSensitivity"))
        return 2000;
    if (key == QLatin1String("GuideGravity"))
        return 25;
    return 150;
}

QColor TLGUITheme::defaultGridGuideSettingColor(const QString& key) const
{
    const QString themeKey = QStringLiteral("View/") + key;
    if (settings_) {
        const ui::core::Colour<int> colour = settings_->themeValue(themeKey);
        if (colour.toQColor().isValid())
            return colour.toQColor();
    }
    return QColor(204, 204, 204);
}

bool TLGUITheme::showGrid() const
{
    const QString key = QStringLiteral("GridShow");
    return ui::core::SettingsManager::instance()->value(key, defaultGridGuideSettingBool(key)).toBool();
}

QColor TLGUITheme::gridColor() const
{
    const QString key = QStringLiteral("GridColor");
    const QColor colour(ui::core::SettingsManager::instance()->value(key).toString());
    return colour.isValid() ? colour : defaultGridGuideSettingColor(key);
}

double TLGUITheme::gridHSize() const
{
    const QString key = QStringLiteral("GridSizeH");
    return ui::core::SettingsManager::instance()->value(key, defaultGridGuideSettingReal(key)).toDouble();
}

double TLGUITheme::gridVSize() const
{
    const QString key = QStringLiteral("GridSizeV");
    return ui::core::SettingsManager::instance()->value(key, defaultGridGuideSettingReal(key)).toDouble();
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
