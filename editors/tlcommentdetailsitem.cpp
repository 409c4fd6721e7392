/*
 * Connects one annotation with its editor view: the view is created on first request, refreshed
 * when the annotation changes elsewhere, and read back in applyChanges. Each differing property
 * becomes one operation in a compound, so that all of them are applied as a single step. The
 * annotation is held by document and id and looked up at each use.
 */
#include "editors/tlcommentdetailsitem.h"

#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "editors/qzyvcommenteditorview.h"
#include "operations/annotationfollowanchoroperation.h"
#include "operations/commentsetpropertiesoperation.h"
#include "operations/commentsetwordwrapoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

TLCommentDetailsItem::TLCommentDetailsItem(TLCommentNode* annotation, TLCanvas* canvas, QWidget* parent)
    : TLQueryViewDetailsItem(annotation ? annotation->id() : TLObject::INVALID_ID, parent),
      doc_(annotation ? annotation->document() : nullptr),
      canvas_(canvas)
{
}

// Null once the id no longer resolves to a comment node, so each caller has to check the result.
TLCommentNode* TLCommentDetailsItem::annotation() const
{
    return doc_ && !ids_.isEmpty() ? dynamic_cast<TLCommentNode*>(doc_->objectWithID(ids_.first())) : nullptr;
}

QZYVCommentEditorView* TLCommentDetailsItem::commentView() const
{
    return qobject_cast<QZYVCommentEditorView*>(view_);
}

QWidget* TLCommentDetailsItem::getViewWidget(bool readOnly)
{
    if (!view_) {
        view_ = new QZYVCommentEditorView(annotation(), canvas_, nullptr);
        setupView();
    }
    view_->setReadOnly(readOnly);
    return view_;
}

QList<QAction*> TLCommentDetailsItem::actions(bool)
{
    // The actions belong to the view, so the list is empty until getViewWidget has created it.
    return commentView() ? commentView()->viewActions() : QList<QAction*>();
}

void TLCommentDetailsItem::applyChanges()
{
    QZYVCommentEditorView* view = commentView();
    if (!view)
        return;
    // Open edits on the canvas are ended before the annotation is looked up, so the comparisons
    // below see the state they leave behind.
    if (canvas_)
        canvas_->endEdits();
    // The annotation may have been deleted while the user edited it: nothing to apply then.
    TLCommentNode* note = annotation();
    if (!note || !doc_->parent())
        return;
    const unsigned long long id = note->id();
    // The unique_ptr owns the compound while it is filled, and destroys it on the early return
    // when nothing was added.
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc_->parent());
    const ui::core::Colour<int> colour = view->getColour();
    if (!(colour == note->colourValue()))
        compound->addOperation(new CommentSetPropertiesOperation(doc_, id, colour));
    // Word wrap and following the anchor are read from TLAnnotationNode. Another kind of comment
    // node counts as not wrapping, and its placement is not compared.
    const auto* attachable = dynamic_cast<const TLAnnotationNode*>(note);
    const bool wraps = attachable && attachable->isWordWrap();
    if (view->useWordWap() != wraps)
        compound->addOperation(new CommentSetWordWrapOperation(doc_, id, view->useWordWap()));
    // The text is stored through the rename operation, which is why no operation of its own
    // appears here.
    if (view->descriptionDiffers(note->text()))
        compound->addOperation(new TLObjectRenameOperation(doc_, id, view->getDescription(), false, false));
    if (attachable && attachable->followAnchor() != view->followsAttachedObject())
        compound->addOperation(new AnnotationFollowAnchorOperation(doc_, id, view->followsAttachedObject()));
    // Nothing differs: no step.
    if (compound->operationCount() == 0)
        return;
    compound->setDescription(tr("Edit Annotation Parameters"));
    // release() gives up ownership before the call, so the unique_ptr does not delete the
    // operation when the method ends.
    compound.release()->execute(false);
}

void TLCommentDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool&)
{
    // A change made elsewhere refreshes the view, but never over the user's own unapplied edits.
    if (!commentView() || hasUnappliedEdits || ids_.isEmpty() || !modifications.contains(ids_.first()))
        return;
    if (TLCommentNode* note = annotation())
        commentView()->updateFromNode(note);
}

#include "moc_tlcommentdetailsitem.cpp"
