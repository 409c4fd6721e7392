/*
 * Swaps one parameter's field in a query view for a format's settings box, and finds the format
 * prompt around a widget by climbing its parents. The search depends on the swap, since it knows
 * such a view's prompt by the type of the field the constructor put in.
 */
#include "xformview/formatprompt.h"

#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvformatprompt.h"
#include "prompter/qzyvparameterformatprompt.h"

namespace ui::xform::view {

FormatPrompt::FormatPrompt(ui::param::model::Form* form, QZYVFormatPrompt* prompt, QWidget* parent)
    : QZYVQueryView(form, parent, false)
{
    const QString name = QLatin1String(kParamFormatPrompt);
    ui::param::model::Parameter* parameter = form->parameterByName(name);
    if (!parameter || !parameterNamed(name))
        return;
    replaceParameterWidget(new QZYVParameterFormatPrompt(parameter, form->context(), prompt, this));
}

const QZYVFormatPrompt* FormatPrompt::nearest(const QWidget* widget)
{
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        if (const auto* view = qobject_cast<const FormatPrompt*>(current)) {
            const auto* field =
                qobject_cast<const QZYVParameterFormatPrompt*>(view->parameterNamed(QLatin1String(kParamFormatPrompt)));
            if (field && field->formatPrompt())
                return field->formatPrompt();
            // A view whose field holds no prompt does not end the search; an enclosing view may
            // still have one.
            continue;
        }
        // A format's own settings view (the widget itself, not its parents: the walk goes on here).
        if (const QZYVFormatPrompt* own = QZYVFormatPrompt::nearest(current)) {
            // Answers only at the topmost widget that still gives this prompt, so a FormatPrompt
            // met on the way up answers first.
            const QWidget* parent = current->parentWidget();
            if (!parent || QZYVFormatPrompt::nearest(parent) != own)
                return own;
        }
    }
    return nullptr;
}

} // namespace ui::xform::view

#include "moc_formatprompt.cpp"
