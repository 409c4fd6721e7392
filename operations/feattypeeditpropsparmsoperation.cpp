/*
 * Sets a list of parameter values on the feature type and remembers which parameters that created,
 * so that undo can take them away again.
 */
#include "operations/feattypeeditpropsparmsoperation.h"

#include "parameters/tlzyvschema.h"
#include "prompter/featuretypepropsinfo.h"
#include "wsmodel/tlrecordnode.h"

FeatTypeEditPropsParmsOperation::FeatTypeEditPropsParmsOperation(QList<FeatureTypeDeflineParmValue*>* values)
    : values_(values)
{ }

FeatTypeEditPropsParmsOperation::~FeatTypeEditPropsParmsOperation()
{
    if (values_)
        qDeleteAll(*values_);
    delete values_;
}

void FeatTypeEditPropsParmsOperation::doOperation(TLZYVSchema& schema)
{
    // Worked out afresh on each do, so a redo does not rely on names from an earlier run.
    added_.clear();
    if (!values_)
        return;
    for (const FeatureTypeDeflineParmValue* value : std::as_const(*values_)) {
        // Has to be asked before the value is set, since afterwards the node would have the
        // parameter in any case.
        if (!schema.node()->hasParameter(value->name) && !added_.contains(value->name))
            added_.append(value->name);
        schema.setDeflineParmValue(value->name, value->newValue);
    }
}

void FeatTypeEditPropsParmsOperation::undoOperation(TLZYVSchema& schema)
{
    if (values_)
        for (const FeatureTypeDeflineParmValue* value : std::as_const(*values_))
            schema.setDeflineParmValue(value->name, value->oldValue);
    // Removal follows the loop above, as setting an old value afterwards could create the
    // parameter again.
    for (const QString& name : std::as_const(added_))
        schema.node()->removeParameter(name);
}
