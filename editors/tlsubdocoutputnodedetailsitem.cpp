/*
 * Connects the editor view of an output port to the details item interface. Apply compares the
 * view with the port and gathers the differences into one compound operation, so that a single
 * undo takes back the name and the output settings together. Changes reported from elsewhere go
 * the other way, from the node into the view.
 */
#include "editors/tlsubdocoutputnodedetailsitem.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "editors/qzyvoutputioview.h"
#include "operations/subdocionodeoutputchange.h"
#include "operations/tlobjectrenameoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

TLSubDocOutputNodeDetailsItem::TLSubDocOutputNodeDetailsItem(TLSubDocIONode* node, QWidget* parent)
    : TLQueryViewDetailsItem(node ? node->id() : TLObject::INVALID_ID, parent)
{
    auto* view = new QZYVOutputIOView(node, parent);
    view_ = view;
    connect(view, &QZYVOutputIOView::viewChanged, this, &TLNodeDetailsItem::viewModified);
    setupView();
}

TLSubDocOutputNodeDetailsItem::~TLSubDocOutputNodeDetailsItem() = default;

QZYVOutputIOView* TLSubDocOutputNodeDetailsItem::outputView() const
{
    // Gives null when view_ is missing or of another type; the callers here test for it.
    return qobject_cast<QZYVOutputIOView*>(view_);
}

QWidget* TLSubDocOutputNodeDetailsItem::getViewWidget(bool readOnly)
{
    view_->setReadOnly(readOnly);
    return view_;
}

void TLSubDocOutputNodeDetailsItem::applyChanges()
{
    QZYVOutputIOView* view = outputView();
    TLSubDocIONode* port = view ? view->node() : nullptr;
    // Each look-up passes a null on to the next, so the single test of doc below covers a missing
    // view, port or document.
    TLDoc* doc = port ? port->document() : nullptr;
    // Nothing edited: no step at all.
    if (!doc || !doc->parent() || !view->hasChanges())
        return;
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    // The rename joins only when the name differs, while the output change joins after any edit.
    // Changing just the name therefore still puts two operations into the step.
    if (view->name() != port->name())
        compound->addOperation(new TLObjectRenameOperation(doc, port->id(), view->name(), false, false));
    compound->addOperation(new SubdocIONodeOutputChange(port, view->outputMode(), view->selectedAttributes()));
    compound->setDescription(QObject::tr("Edit Custom Transformer Output"));
    // Ownership leaves the unique pointer here, so the compound must not be used in this function
    // afterwards.
    compound.release()->execute(false);
}

void TLSubDocOutputNodeDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications,
                                                         bool&)
{
    // A change made elsewhere refreshes the view, but never over the user's own unapplied edits.
    QZYVOutputIOView* view = outputView();
    if (!view || hasUnappliedEdits || ids_.isEmpty() || !modifications.contains(ids_.first()))
        return;
    view->updateFromNode();
}

#include "moc_tlsubdocoutputnodedetailsitem.cpp"
