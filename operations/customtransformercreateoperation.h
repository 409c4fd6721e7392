// Creates an empty custom transformer as one undoable step: a new definition (sub-document) with
// the given metadata ("TITLE" names it), one input node and one output node 1400 units apart on one
// line, and an instance of it placed in the document. The definition becomes the active document.
// Undo removes the definition with its instance; redo brings both back under the same ids.
#pragma once

#include "operations/tlrecordedoperation.h"

#include <QHash>
#include <QString>

class TLDoc;
class TLSubDoc;
class TLTransformerNode;

class CustomTransformerCreateOperation : public TLRecordedOperation
{
    Q_OBJECT

public:
    CustomTransformerCreateOperation(TLDoc* doc, const QHash<QString, QString>& metadata);
    ~CustomTransformerCreateOperation() override;

    bool affectsCacheState() const override { return true; }
    unsigned long long instanceId() const { return instanceId_; }
    QString title() const { return metadata_.value(QStringLiteral("TITLE")); }

    void doOperation() override;
    void undoOperation() override;

    // Makes the definition with the metadata; throws TLModelError when the title is empty or taken.
    static TLSubDoc* createDefinition(TLSuperDoc& superDoc, const QHash<QString, QString>& metadata);
    // Tells the super document's delegate which document is now the active one.
    static void activate(TLSuperDoc& superDoc, TLDoc* doc);
    // A new instance of the definition is as wide as its name, as a node placed from quick add is (unless
    // the user turned that off): no size of its own, the canvas works it out from the name.
    static void sizeToName(TLTransformerNode* instance);

protected:
    bool record() override;

private:
    QString docTitle_;
    QHash<QString, QString> metadata_;
    unsigned long long instanceId_ = 0;
};
