#include "actions/wordwrapcommentaction.h"

#include "canvas/tlcanvas.h"
#include "operations/commentsetwordwrapoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"

namespace {

// The size policy of a note whose text wraps at its width.
constexpr int kWrappedSizePolicy = TLObjProps::SizeToText | TLObjProps::WidthResizable;

// Whether the note wraps: its size policy says so, or, where the policy is neither wrapped nor sized to
// the text, the wrap width the model keeps (none, negative, sizes the note to its text).
bool isWrapped(const TLObjProps& note)
{
    const int policy = note.property(TLObjProps::SizePolicyProperty).toInt();
    if (policy == kWrappedSizePolicy || policy == TLObjProps::SizeToText)
        return policy == kWrappedSizePolicy;
    return note.hasProperty(TLObjProps::WordWrapWidthProperty)
        && note.property(TLObjProps::WordWrapWidthProperty).toDouble() >= 0;
}

} // namespace

WordWrapCommentAction::WordWrapCommentAction(TLCanvas* canvas, const TLObjProps* annotation, QObject* parent)
    : QZYVAbstractToggledAction(QString::fromLatin1(qzyvres::Icon::kWordwrap), tr("Word Wrap"), tr("Word Wrap"), parent),
      canvas_(canvas)
{
    if (!annotation || annotation->objectType() != TLObjProps::Annotation) {
        setVisible(false);
        return;
    }
    annotation_ = *annotation;
    updateState();
}

void WordWrapCommentAction::updateState()
{
    if (!annotation_.objectID())
        return;
    // The record may be older than the note: read the note as it is now.
    TLObjPropsRecord now = annotation_;
    if (const TLObject* note = canvas_ && canvas_->document() ? canvas_->document()->objectWithID(annotation_.objectID()) : nullptr) {
        now = TLObjPropsRecord();
        note->fillInObjectInfo(&now);
    }
    setCheckedSilently(isWrapped(now));
    setEnabled(canvas_ && !canvas_->isReadOnly());
}

void WordWrapCommentAction::onToggled(bool on)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!doc || canvas_->isReadOnly() || !doc->objectWithID(annotation_.objectID()))
        return;
    auto* op = new CommentSetWordWrapOperation(doc, annotation_.objectID(), on);
    op->setDescription(on ? tr("Enable Word Wrap in Annotation") : tr("Disable Word Wrap in Annotation"));
    op->execute(false);
}

#include "moc_wordwrapcommentaction.cpp"
