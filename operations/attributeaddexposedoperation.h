// Exposes one outside attribute inside a custom transformer, as one undoable step: every published
// input port gets the attribute, and, unless it is a list attribute (its name holds "{}"), a user
// parameter of the custom transformer (the name in upper case, prompt "Road Type:" for "road_type",
// default "@Value(<name>)") that the attribute's value refers to. Undo takes away exactly what the
// step added, the parameter and the attributes, and nothing else; redo brings them back under the
// same names and ids.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>
#include <QPair>
#include <QString>

class AttributeAddExposedOperation : public TLDocOperation<TLSubDoc>
{
public:
    AttributeAddExposedOperation(TLSubDoc* subDocument, const zqw::AttributeDef& definition);
    ~AttributeAddExposedOperation() override;

    // The user parameter's prompt for an attribute name: "Road Type:" for "road_type", "width:" for
    // "width".
    static QString parameterPrompt(const QString& attributeName);
    // The user parameter the step made (empty for a list attribute, or before the step ran).
    const QString& parameterName() const { return parameterName_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLSubDoc* subDocument) override;
    void undoOperation(TLSubDoc* subDocument) override;
    using TLDocOperation<TLSubDoc>::doOperation;
    using TLDocOperation<TLSubDoc>::undoOperation;

private:
    zqw::AttributeDef definition_;
    QString parameterName_;
    // The attributes the step added: (port node id, attribute id).
    QList<QPair<unsigned long long, unsigned long long>> added_;
};
