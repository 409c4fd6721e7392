/*
 * Shows one loop in a loop editor view that is created on first request and then kept. The item
 * holds the loop's id and document rather than the loop, and loop() finds it anew for each use.
 * Edits leave through applyChanges(), and changes made elsewhere come back through
 * processModifications().
 */
#include "editors/tlloopdetailsitem.h"

#include "editors/qzyvloopeditorview.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"

#include <QAction>

// A null loop is accepted: the id becomes INVALID_ID and the document null, so loop() answers null
// from then on.
TLLoopDetailsItem::TLLoopDetailsItem(TLLoopNode* loop, QWidget* parent)
    : TLQueryViewDetailsItem(loop ? loop->id() : TLObject::INVALID_ID, parent),
      doc_(loop ? loop->document() : nullptr)
{
}

TLLoopNode* TLLoopDetailsItem::loop() const
{
    return doc_ && !ids_.isEmpty() ? dynamic_cast<TLLoopNode*>(doc_->objectWithID(ids_.first())) : nullptr;
}

QZYVLoopEditorView* TLLoopDetailsItem::loopView() const
{
    // Null until getViewWidget() has made the view, which is why applying and refreshing test it.
    return qobject_cast<QZYVLoopEditorView*>(view_);
}

QWidget* TLLoopDetailsItem::getViewWidget(bool readOnly)
{
    if (!view_) {
        view_ = new QZYVLoopEditorView(loop(), nullptr);
        setupView();
    }
    view_->setReadOnly(readOnly);
    return view_;
}

QList<QAction*> TLLoopDetailsItem::actions(bool)
{
    // Made once and kept, so repeated calls return the same action.
    if (actions_.isEmpty())
        actions_.append(createHelpAction(tr("Launch Loop Help"), QZYVLoopEditorView::kHelpContext, true, this));
    return actions_;
}

void TLLoopDetailsItem::applyChanges()
{
    if (QZYVLoopEditorView* view = loopView())
        view->applyLoopChanges(loop(), tr("Edit Loop Parameters"));
}

void TLLoopDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool&)
{
    // A change made elsewhere refreshes the view, but never over the user's own unapplied edits.
    if (!loopView() || hasUnappliedEdits || ids_.isEmpty())
        return;
    const auto flags = modifications.value(ids_.first());
    if (!(flags & (TLObjProps::PropertiesModified | TLObjProps::ToolbarModified)))
        return;
    if (TLLoopNode* shown = loop())
        loopView()->updateFromNode(shown);
}

#include "moc_tlloopdetailsitem.cpp"
