// Where a parameter's choices come from: the kind of choice set (explicit choices, attributes,
// coordinate systems, connections, readers…), include and exclude lists, sorting and the
// explicit choice elements.
#pragma once

#include "dynamicproperty.h"
#include "settingsfield.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace ui::param::def {

// The choice shown as a separator line.
inline constexpr const char* kSeparatorChoice = "-----";

// One choice: its value, an optional display text and an optional icon (or, for choices that
// activate parameters, the names they activate).
class ChoiceElement
{
public:
    ChoiceElement() = default;
    ChoiceElement(const QString& value, const std::optional<QString>& display, const std::optional<QString>& icon)
        : value_(value),
          display_(display),
          icon_(icon)
    { }

    const QString& value() const { return value_; }
    void setValue(const QString& value) { value_ = value; }
    // The display text, or the value when none is set.
    QString display() const { return display_.value_or(value_); }
    const std::optional<QString>& displayOptional() const { return display_; }
    void setDisplay(const std::optional<QString>& display) { display_ = display; }
    const std::optional<QString>& icon() const { return icon_; }
    void setIcon(const std::optional<QString>& icon) { icon_ = icon; }

    bool isSeparator() const { return value_ == QLatin1String(kSeparatorChoice); }
    QList<std::optional<QString>> equivalentFields() const { return {value_, display_, icon_}; }
    bool isEquivalent(const ChoiceElement& other) const { return equivalentFields() == other.equivalentFields(); }
    bool operator==(const ChoiceElement& other) const = default;

private:
    QString value_;
    std::optional<QString> display_;
    std::optional<QString> icon_;
};

ChoiceElement makeChoiceElement(const QString& value, const std::optional<QString>& display = std::nullopt,
                                const std::optional<QString>& icon = std::nullopt);

// A configuration entry of reader-value and dynamic-object choice sets.
struct ChoiceConfigurationItem
{
    QString key;
    ParameterOrConstant<QString> value = makeConstant<QString>(QString());
    bool operator==(const ChoiceConfigurationItem& other) const = default;
};

class ChoiceSettings
{
public:
    struct UserDefinedChoiceSet
    {
        bool operator==(const UserDefinedChoiceSet&) const = default;
    };
    struct AttributeSettings
    {
        ZYV_PARAM_OPTIONAL(QStringList, attributeNames, QStringList())
        ZYV_PARAM_FIELD(bool, listSupport, false)
        ZYV_PARAM_FIELD(bool, includeSourceFormatAttrs, false)
        ZYV_PARAM_FIELD(bool, includeDestinationFormatAttrs, false)
        ZYV_PARAM_FIELD(bool, includeSourceUserAttrs, true)
        ZYV_PARAM_FIELD(bool, includeDestinationUserAttrs, false)
        ZYV_PARAM_FIELD(bool, excludeIncoming, false)
        ZYV_PARAM_FIELD(bool, showIcon, true)
        bool operator==(const AttributeSettings&) const = default;
    };
    struct GeometryNameSettings
    {
        bool operator==(const GeometryNameSettings&) const = default;
    };
    struct AttributeTypeSettings
    {
        bool operator==(const AttributeTypeSettings&) const = default;
    };
    struct CoordinateSystemSettings
    {
        ZYV_PARAM_FIELD(int, reprojectionEngine, 0)
        ZYV_PARAM_FIELD(bool, allowReadCoordSysFromFeature, false)
        bool operator==(const CoordinateSystemSettings&) const = default;
    };
    struct DbConnectionSettings
    {
        ZYV_PARAM_OPTIONAL(QString, family, QString())
        ZYV_PARAM_OPTIONAL(QString, format, QString())
        bool operator==(const DbConnectionSettings&) const = default;
    };
    struct DynamicObjectBrowserSettings
    {
        ZYV_PARAM_FIELD(int, selection, 0)
        ZYV_PARAM_OPTIONAL(QList<ChoiceConfigurationItem>, configuration, QList<ChoiceConfigurationItem>())
        ZYV_PARAM_FIELD(bool, saveObjectID, false)
        bool operator==(const DynamicObjectBrowserSettings&) const = default;
    };
    struct EncodingChoiceSet
    {
        bool operator==(const EncodingChoiceSet&) const = default;
    };
    struct ExposableFormatAttributeSettings
    {
        bool operator==(const ExposableFormatAttributeSettings&) const = default;
    };
    struct GeometryTransformationSettings
    {
        ZYV_PARAM_FIELD(int, engine, 0)
        ZYV_PARAM_OPTIONAL(QString, sourceCoordSys, QString())
        ZYV_PARAM_OPTIONAL(QString, destinationCoordSys, QString())
        ZYV_PARAM_FIELD(int, firstNumber, 0)
        ZYV_PARAM_FIELD(int, secondNumber, 0)
        bool operator==(const GeometryTransformationSettings&) const = default;
    };
    struct PointCloudComponentSettings
    {
        bool operator==(const PointCloudComponentSettings&) const = default;
    };
    struct PointCloudTypeSettings
    {
        bool operator==(const PointCloudTypeSettings&) const = default;
    };
    struct ReaderSettings
    {
        bool operator==(const ReaderSettings&) const = default;
    };
    struct ReaderValueSettings
    {
        struct AttributeListSettings
        {
            ZYV_PARAM_OPTIONAL(QString, featureType, QString())
            bool operator==(const AttributeListSettings&) const = default;
        };
        ZYV_PARAM_FIELD(int, valuesToUse, 0)
        std::optional<ParameterOrConstant<QString>> format;
        std::optional<ParameterOrConstant<QString>> dataset;
        std::optional<ParameterOrConstant<QString>> formatPrompt;
        std::optional<AttributeListSettings> attributeListSettings;
        ZYV_PARAM_OPTIONAL(QString, qrvVersionType, QString())
        ZYV_PARAM_OPTIONAL(QList<ChoiceConfigurationItem>, configuration, QList<ChoiceConfigurationItem>())
        bool operator==(const ReaderValueSettings&) const = default;
    };
    struct WebConnectionSettings
    {
        ZYV_PARAM_OPTIONAL(QStringList, services, QStringList())
        ZYV_PARAM_OPTIONAL(QStringList, excludedServices, QStringList())
        bool operator==(const WebConnectionSettings&) const = default;
    };
    struct WriterSettings
    {
        bool operator==(const WriterSettings&) const = default;
    };

    using ChoiceSetSettings =
        std::variant<UserDefinedChoiceSet, AttributeSettings, GeometryNameSettings, AttributeTypeSettings,
                     CoordinateSystemSettings, DbConnectionSettings, DynamicObjectBrowserSettings, EncodingChoiceSet,
                     ExposableFormatAttributeSettings, GeometryTransformationSettings, PointCloudComponentSettings,
                     PointCloudTypeSettings, ReaderSettings, ReaderValueSettings, WebConnectionSettings,
                     WriterSettings>;

    enum class SortMode { None = 0, Ascending = 1, Descending = 2 };

    ChoiceSetSettings choiceSetSettings;
    std::optional<QStringList> include;
    std::optional<QStringList> exclude;
    std::optional<SortMode> sort;
    std::optional<QList<ChoiceElement>> choices;

    bool isUserDefined() const { return choiceSetSettings.index() == 0; }
    // The explicit choices, or an empty list.
    QList<ChoiceElement> choiceList() const { return choices.value_or(QList<ChoiceElement>()); }

    bool operator==(const ChoiceSettings& other) const = default;
};

// The key of a choice-set kind, in variant order ("userDefined", "attributeNames", …).
QString choiceSetKey(const ChoiceSettings::ChoiceSetSettings& settings);

} // namespace ui::param::def
