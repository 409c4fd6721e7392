/*
 * Reads the lines into a temporary form, changes the colour settings in a copy of its definition
 * and builds a second form from that copy. The values are then carried over from the first form to
 * the second.
 */
#include "editors/integercolourform.h"

#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/parametersettings.h"

#include <memory>

ui::param::model::Form* formWithIntegerColours(const QStringList& lines, const ui::param::def::IUIContext* context,
                                               const QStringList& colourParameters)
{
    const ui::param::model::Form read(lines, context, nullptr);
    ui::param::def::Form definition = read.definition();
    // A name that is not found, or that belongs to a field without colour settings, is passed over
    // silently.
    for (const QString& name : colourParameters)
        if (ui::param::def::Parameter* colour = definition.findParameterDefinition(name))
            if (auto* settings = colour->settingsAs<ui::param::def::ColorSettings>())
                settings->set_componentValueType(1);
    auto* form = new ui::param::model::Form(definition, context, nullptr);
    // The values given by the lines (DEFAULT_VALUE) come along with the definition.
    form->setValues(read.toDict(true));
    // The form was made with new and is returned as a bare pointer, so the caller has to take it
    // over.
    return form;
}
