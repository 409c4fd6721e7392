// What the GUI builder asks of the program that embeds it: the undo stack its parameter edits go to,
// and, for editors of a document's parameters, whether a parameter is in use, the document's name and
// how values accepted in a preview become the form's defaults.
#pragma once

#include <QString>

#include <memory>

class QZYVApplicationOperationStack;

namespace ui::param::model {
class Form;
}

class QZYVGuiBuilderCallback
{
public:
    virtual ~QZYVGuiBuilderCallback() = default;
    // Whether something outside the form refers to the parameter. An editor that cannot tell answers
    // false (nothing is known to refer to it).
    virtual bool isReferenced(const QString& name) const
    {
        (void)name;
        return false;
    }
    // The name of the document whose parameters are edited (empty when there is none).
    virtual QString docName() const { return QString(); }
    // Sets in `target` the defaults taken from the values of `preview`, as `reference` defines the
    // parameters. An editor without previews keeps `target` as it is.
    virtual void applyDefaultsFromPreview(std::unique_ptr<ui::param::model::Form>& target,
                                          const ui::param::model::Form& reference,
                                          const ui::param::model::Form& preview) const
    {
        (void)target;
        (void)reference;
        (void)preview;
    }
    virtual QZYVApplicationOperationStack* operationStack() = 0;
};
