/*
 * Builds the definition, its two nodes and one instance in record(), and keeps the instance's id
 * for callers. Documents are remembered by title, not by pointer, and looked up again on each run,
 * so the objects behind the titles may change between undo and redo. record() switches the active
 * document itself; doOperation() and undoOperation() repeat the switch after the base class has
 * replayed or taken back the changes.
 */
#include "operations/customtransformercreateoperation.h"

#include "document/documentcontroller.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

// `doc` must not be null: its parent and title are read here.
CustomTransformerCreateOperation::CustomTransformerCreateOperation(TLDoc* doc, const QHash<QString, QString>& metadata)
    : TLRecordedOperation(*doc->parent()),
      docTitle_(doc->title()),
      metadata_(metadata)
{ }

CustomTransformerCreateOperation::~CustomTransformerCreateOperation() = default;

TLSubDoc* CustomTransformerCreateOperation::createDefinition(TLSuperDoc& superDoc,
                                                            const QHash<QString, QString>& metadata)
{
    const QString title = metadata.value(QStringLiteral("TITLE")).trimmed();
    // Both checks come before anything is created, so a refused title leaves the workspace
    // unchanged. A title of blanks counts as empty.
    if (title.isEmpty())
        throw TLModelError(QStringLiteral("A custom transformer needs a name."));
    // The lookup covers documents of every kind, since this operation finds its own documents by
    // title alone.
    if (superDoc.document(title))
        throw TLModelError(QStringLiteral("A custom transformer named \"%1\" already exists.").arg(title));
    TLSubDoc* sub = superDoc.createSubDocument(title);
    // The definition is new: its metadata edit is part of this step and is undone with it.
    if (std::unique_ptr<TLSuperDocOperation> edit = DocumentController::documentSetMetadataOperation(sub, metadata))
        edit->doOperation();
    return sub;
}

void CustomTransformerCreateOperation::activate(TLSuperDoc& superDoc, TLDoc* doc)
{
    if (TLSuperDocDelegate* delegate = superDoc.delegate())
        delegate->notifyOfChangeActiveDoc(doc);
}

void CustomTransformerCreateOperation::sizeToName(TLTransformerNode* instance)
{
    // The size (-1, -1) is Qt's invalid size and stands for "none set". A null instance is
    // accepted.
    if (instance && TLSettingsMgr::defaultNodeSizeToTextSize() && instance->sizePolicy() == TLObjProps::WidthResizable)
        instance->setSize(QSizeF(-1, -1));
}

bool CustomTransformerCreateOperation::record()
{
    TLDoc* doc = superDoc().document(docTitle_);
    if (!doc)
        throw TLModelError(QStringLiteral("The document \"%1\" no longer exists.").arg(docTitle_));
    TLSubDoc* sub = createDefinition(superDoc(), metadata_);
    activate(superDoc(), sub);
    // These positions stay when the definition has no layout; otherwise the rules below move the
    // nodes.
    TLSubDocIONode* input = sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input, QPointF(100, -100));
    TLSubDocIONode* output =
        sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(1500, -100));
    TLTransformerNode* instance = doc->addSubDocTransformer(sub, false);
    instanceId_ = instance->id();
    sizeToName(instance);
    // On a canvas the instance goes to the pointer (or into the visible area) out of the way of other
    // nodes, and the definition's canvas lines its two nodes up at its edges.
    if (TLLayout* layout = TLLayout::forDocument(doc)) {
        layout->useOperation(this);
        // Without a rule the instance stays where addSubDocTransformer() put it.
        if (TLLayout::Rule* rule = layout->createRule(TLLayout::PlacementRule, QVariant(QPointF(0, 0)))) {
            rule->checkCollisions = true;
            layout->layoutObject(instanceId_, rule);
        }
    }
    if (TLLayout* layout = TLLayout::forDocument(sub)) {
        layout->useOperation(this);
        layout->layoutObject(input->id(), layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
                                              TLLayout::AlignmentRule, TLLayout::Alignment1, TLLayout::MarginLeft));
        layout->layoutObject(output->id(), layout->createRule<TLLayout::Alignment, TLLayout::Margin>(
                                               TLLayout::AlignmentRule, TLLayout::Alignment2, TLLayout::MarginRight));
    }
    return true;
}

void CustomTransformerCreateOperation::doOperation()
{
    TLRecordedOperation::doOperation();
    // A redo does not pass through the activation in record(). The lookup must follow the base
    // call, which brings the definition back.
    if (isRedo())
        activate(superDoc(), superDoc().document(title()));
}

void CustomTransformerCreateOperation::undoOperation()
{
    // The definition is gone after this call, so the document that held the instance becomes
    // active again.
    TLRecordedOperation::undoOperation();
    activate(superDoc(), superDoc().document(docTitle_));
}

#include "moc_customtransformercreateoperation.cpp"
