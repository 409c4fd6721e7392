/*
 * Shows the input choice of a loop port in a scroll area and applies it as a rename, with the
 * selected input as the loop port's new name. Because the choices are the input ports, the item
 * also reloads when one of those changes, not only when the loop port itself does.
 */
#include "editors/tlsubdocloopnodedetailsitem.h"

#include "editors/qzyvioloopdetails.h"
#include "operations/tlobjectrenameoperation.h"
#include "widgets/qzyvscrollarea.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdocionode.h"

TLSubDocLoopNodeDetailsItem::TLSubDocLoopNodeDetailsItem(TLSubDocIONode* node, QWidget* parent)
    : TLNodeDetailsItem({node ? node->id() : TLObject::INVALID_ID}, parent),
      doc_(node ? node->document() : nullptr)
{
    scroll_ = new QZYVScrollArea(parent);
    scroll_->setObjectName(QStringLiteral("loopIOScroll"));
    scroll_->setWidgetResizable(true);
    details_ = new QZYVIOLoopDetails(node, scroll_);
    scroll_->setWidget(details_);
    connect(details_, &QZYVIOLoopDetails::viewChanged, this, &TLNodeDetailsItem::viewModified);
}

TLSubDocLoopNodeDetailsItem::~TLSubDocLoopNodeDetailsItem()
{
    // setWidget made the details widget a child of the scroll area, so this one delete removes
    // both.
    delete scroll_;
}

QWidget* TLSubDocLoopNodeDetailsItem::getViewWidget(bool readOnly)
{
    details_->setReadOnly(readOnly);
    return scroll_;
}

bool TLSubDocLoopNodeDetailsItem::showApply() const
{
    return !details_->hasNoInputs();
}

void TLSubDocLoopNodeDetailsItem::applyChanges()
{
    // The port is looked up by its id again, because it may have left the document since this item
    // was built.
    if (!doc_ || ids_.isEmpty() || details_->hasNoInputs() || !doc_->objectWithID(ids_.first()))
        return;
    auto* rename = new TLObjectRenameOperation(doc_, ids_.first(), details_->getSelectedInputNode(), false, false);
    rename->setDescription(QObject::tr("Edit Custom Transformer Loop"));
    // The same choice renames to the same name: a no-op the stack does not keep.
    rename->execute(false);
}

void TLSubDocLoopNodeDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications,
                                                       bool&)
{
    // Reloading would throw away a choice the user has not applied yet, so unapplied edits hold it
    // back.
    if (hasUnappliedEdits || ids_.isEmpty())
        return;
    // The loop port, or an input it may loop to (renamed elsewhere), changed.
    bool concerned = modifications.contains(ids_.first());
    // The keys are object ids. The search stops at the first input port; an id that gives no port
    // is passed over, so a set that holds only other objects leaves the view alone.
    for (auto it = modifications.cbegin(); !concerned && it != modifications.cend(); ++it) {
        const auto* io = doc_ ? dynamic_cast<const TLSubDocIONode*>(doc_->objectWithID(it.key())) : nullptr;
        concerned = io && io->ioType() == TLSubDocIONode::Input;
    }
    if (!concerned)
        return;
    details_->updateFromNode();
    scroll_->updateGeometry();
}

#include "moc_tlsubdocloopnodedetailsitem.cpp"
