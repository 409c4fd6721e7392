/*
 * Chooses the icon of a parameter from the class of its settings, testing table, geometry and text
 * in turn. A definition with other settings gets the user-parameter icon.
 */
#include "prompter/parametereditortyperegistry.h"

#include <params/defparameter.h>
#include <params/parametersettings.h>
#include <resources/qzyvresicon.h>

QString ParameterEditorTypeRegistry::getIconPathForDef(const ui::param::def::Parameter& definition)
{
    using namespace ui::param::def;
    if (const auto* table = definition.settingsAs<TableSettings>())
        return QString::fromLatin1(table->isAttributesToExpose() ? qzyvres::Icon::kAttribute : ":/images/table_view.svg");
    if (definition.settingsAs<GeometrySettings>())
        return QStringLiteral(":/images/geometry.svg");
    if (definition.settingsAs<TextSettings>())
        return QString::fromLatin1(qzyvres::Icon::kTexteditor);
    return QString::fromLatin1(qzyvres::Icon::kUserParameter);
}

// Needs no definition, and differs from the icon getIconPathForDef ends with.
QString ParameterEditorTypeRegistry::fallbackIconPath()
{
    return QString::fromLatin1(qzyvres::Icon::kParameter);
}
