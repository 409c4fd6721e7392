/*
 * Picks the widget class for a parameter and builds a new one under the given parent. Group and
 * message are tested first, then the kind of the parameter's GUI type, then the settings its
 * definition holds, with a text field as the last resort. The first match wins, so the order
 * matters for a parameter that meets several tests.
 */
#include "prompter/qzyvparameterfactory.h"

#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvcheckboxparameter.h"
#include "prompter/qzyvchoiceparameter.h"
#include "prompter/qzyvcolorparameter.h"
#include "prompter/qzyvdatetimeparameter.h"
#include "prompter/qzyvfileparameter.h"
#include "prompter/qzyvlistboxparameter.h"
#include "prompter/qzyvmessageparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "prompter/qzyvpasswordparameter.h"
#include "prompter/qzyvsliderparameter.h"
#include "prompter/qzyvtextparameter.h"

// The parameter is dereferenced at once and must not be null; the context is only passed on.
QZYVParameter* QZYVParameterFactory::create(ui::param::model::Parameter* parameter,
                                            const ui::param::def::IUIContext* context, QWidget* parent)
{
    using ui::param::def::guitype::Kind;
    // Groups and messages are settled before the kind is read, so whatever kind they report has no
    // influence.
    if (parameter->isGroup())
        return new QZYVParameterGroup(parameter, context, parent);
    if (parameter->isMessage())
        return new QZYVMessageParameter(parameter, context, parent);
    const ui::param::def::Parameter& definition = parameter->definition();
    switch (parameter->guiType().info().kind) {
    case Kind::Range: return new QZYVSliderParameter(parameter, context, parent);
    case Kind::Choice:
    case Kind::CoordinateSystem:
    case Kind::NamedConnection: return new QZYVChoiceParameter(parameter, context, parent);
    case Kind::Attribute:
        // The attribute kind alone does not settle the field: with list box settings it becomes a
        // list box, otherwise a choice.
        if (definition.holds<ui::param::def::ListboxSettings>())
            return new QZYVListboxParameter(parameter, context, parent);
        return new QZYVChoiceParameter(parameter, context, parent);
    case Kind::Listbox: return new QZYVListboxParameter(parameter, context, parent);
    case Kind::Checkbox: return new QZYVCheckboxParameter(parameter, context, parent);
    case Kind::File:
    case Kind::Directory: return new QZYVFileParameter(parameter, context, parent);
    case Kind::Color: return new QZYVColorParameter(parameter, context, parent);
    case Kind::Password: return new QZYVPasswordParameter(parameter, context, parent);
    case Kind::Datetime: return new QZYVDatetimeParameter(parameter, context, parent);
    // Leaves the switch instead of returning, so that the settings below can still decide. A kind
    // without a case whose definition holds DropdownSettings, for example, still gets a choice
    // field.
    default: break;
    }
    // Definitions given without a line: the settings kind decides.
    if (definition.holds<ui::param::def::CheckboxSettings>())
        return new QZYVCheckboxParameter(parameter, context, parent);
    if (definition.holds<ui::param::def::PasswordSettings>())
        return new QZYVPasswordParameter(parameter, context, parent);
    if (definition.holds<ui::param::def::DropdownSettings>())
        return new QZYVChoiceParameter(parameter, context, parent);
    // Reached when neither kind nor settings matched, which keeps the result from being null.
    return new QZYVTextParameter(parameter, context, parent);
}
