/*
 * Connects the editor view of an input port to the details item interface. Edits in the view are
 * passed on as viewModified, Apply is handed to the view itself, and a change to the port reported
 * from elsewhere makes the view reload from its node.
 */
#include "editors/tlsubdocinputnodedetailsitem.h"

#include "editors/qzyvinputioview.h"
#include "wsmodel/tlsubdocionode.h"

// A null node is accepted: the item then carries INVALID_ID instead of a port's id.
TLSubDocInputNodeDetailsItem::TLSubDocInputNodeDetailsItem(TLSubDocIONode* node, QWidget* parent)
    : TLQueryViewDetailsItem(node ? node->id() : TLObject::INVALID_ID, parent)
{
    auto* view = new QZYVInputIOView(node, true, parent);
    view_ = view;
    connect(view, &QZYVInputIOView::viewChanged, this, &TLNodeDetailsItem::viewModified);
    setupView();
}

TLSubDocInputNodeDetailsItem::~TLSubDocInputNodeDetailsItem() = default;

QZYVInputIOView* TLSubDocInputNodeDetailsItem::inputView() const
{
    // The inherited view_ has a more general type; the cast gives null when no such view is there,
    // and the callers here test for that.
    return qobject_cast<QZYVInputIOView*>(view_);
}

QWidget* TLSubDocInputNodeDetailsItem::getViewWidget(bool readOnly)
{
    view_->setReadOnly(readOnly);
    return view_;
}

void TLSubDocInputNodeDetailsItem::applyChanges()
{
    if (QZYVInputIOView* view = inputView())
        view->applyChangesToNode();
}

void TLSubDocInputNodeDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications,
                                                        bool&)
{
    // A change made elsewhere refreshes the view, but never over the user's own unapplied edits.
    QZYVInputIOView* view = inputView();
    if (!view || hasUnappliedEdits || ids_.isEmpty() || !modifications.contains(ids_.first()))
        return;
    view->updateFromNode();
}

#include "moc_tlsubdocinputnodedetailsitem.cpp"
