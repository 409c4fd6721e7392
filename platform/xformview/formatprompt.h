// A transformer's parameter view that carries the settings of a format in its "FORMAT_PROMPT"
// parameter (transformers that read or write data themselves): the parameter's field shows the
// format's settings box and its value is their runtime macros. nearest finds, from any widget inside
// such a view or inside a format's own settings view, the format prompt whose settings are shown.
#pragma once

#include "prompter/qzyvqueryview.h"

class QZYVFormatPrompt;

namespace ui::xform::view {

// The name of the parameter that holds the format's settings.
inline constexpr auto kParamFormatPrompt = "FORMAT_PROMPT";

class FormatPrompt : public QZYVQueryView
{
    Q_OBJECT
public:
    // The prompt is not owned and must outlive the view; without a "FORMAT_PROMPT" parameter in the
    // form the view is a plain query view.
    FormatPrompt(ui::param::model::Form* form, QZYVFormatPrompt* prompt, QWidget* parent = nullptr);

    // Walks from `widget` up through its parents: a FormatPrompt whose "FORMAT_PROMPT" field holds a
    // format prompt gives that one; a format's own settings view gives its prompt. Null when none is
    // found (and for a null widget).
    static const QZYVFormatPrompt* nearest(const QWidget* widget);
};

} // namespace ui::xform::view
