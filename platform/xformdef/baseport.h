// What input and output ports of a transformer definition share: the name the engine uses, an
// optional template name, display name and description, and an optional visibility condition.
#pragma once

#include <params/dynamicproperty.h>
#include <params/settingsfield.h>

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ui::xform::def {

inline constexpr const char* kDefaultInputName = "Input";
inline constexpr const char* kDefaultOutputName = "Output";

class BasePort
{
public:
    virtual ~BasePort() = default;

    QString name;
    ZYV_PARAM_OPTIONAL(QString, templateName, QString())
    ZYV_PARAM_OPTIONAL(QString, displayName, QString())
    ZYV_PARAM_OPTIONAL(QString, description, QString())
    // Shown when the condition holds; always shown when absent.
    std::optional<ui::param::def::DynamicProperty<bool>> visibility;
    // Keys of the port's object in a definition file that this library does not know; written back.
    QJsonObject unknownKeys;

    virtual bool isInput() const = 0;
    // The template name; when absent, the empty text (orEmpty) or the port's name.
    virtual QString getTemplateName(bool orEmpty) const;
    // The text a list shows: the display name, else the name, else the kind's default name.
    virtual QString displayText() const;

    bool operator==(const BasePort&) const = default;

protected:
    BasePort() = default;
    BasePort(const BasePort&) = default;
    BasePort& operator=(const BasePort&) = default;
};

} // namespace ui::xform::def
