/*
 * Removes the link between an annotation and its anchor. Both constructors reduce their argument
 * to an annotation id and an anchor id; the anchor id just decides visibility and is not kept. The
 * trigger finds annotation and anchor again through the document, so it acts on their state at
 * that moment.
 */
#include "actions/detachcommentnodeaction.h"

#include "canvas/tlcanvas.h"
#include "operations/commentattachdetachoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

#include <QCoreApplication>

DetachCommentNodeAction::DetachCommentNodeAction(TLCanvas* canvas, TLObjProps* annotation, QObject* parent)
    : TLCanvasAction(tr("Det&ach"), QStringLiteral("DetachCommentNode"), parent),
      annotationId_(annotation ? annotation->objectID() : TLObject::INVALID_ID)
{
    editTargets().setCanvas(canvas);
    // An object without the anchor property is treated like one without an anchor, which hides the
    // entry.
    initialize(annotation && annotation->hasProperty(TLObjProps::AnchorIDProperty)
                   ? annotation->property(TLObjProps::AnchorIDProperty).toULongLong()
                   : TLObject::INVALID_ID);
}

DetachCommentNodeAction::DetachCommentNodeAction(TLCanvas* canvas, TLCommentNode* annotation, QObject* parent)
    : TLCanvasAction(tr("Det&ach"), QStringLiteral("DetachCommentNode"), parent),
      annotationId_(annotation ? annotation->id() : TLObject::INVALID_ID)
{
    editTargets().setCanvas(canvas);
    // A comment node that is not an annotation node fails this cast, so its entry is hidden as
    // well.
    const auto* attached = dynamic_cast<const TLAnnotationNode*>(annotation);
    initialize(attached ? attached->anchorID() : TLObject::INVALID_ID);
}

void DetachCommentNodeAction::initialize(unsigned long long anchor)
{
    setToolTip(tr("Detach the Annotation"));
    if (anchor == TLObject::INVALID_ID)
        setVisible(false);
}

void DetachCommentNodeAction::onTriggered()
{
    TLDoc* doc = targets().document();
    if (!doc)
        return;
    const auto* annotation = dynamic_cast<const TLAnnotationNode*>(doc->objectWithID(annotationId_));
    // The anchor is needed for its name in the undo text, and its absence means there is nothing
    // to detach.
    const TLObject* anchor = annotation ? doc->objectWithID(annotation->anchorID()) : nullptr;
    if (!anchor)
        return;
    targets().endEdits();
    // The invalid id passed as the new anchor is what makes this a detach. The text is looked up
    // in the "QObject" translation context, not in that of this class.
    TLCanvasActionTargets::execute(
        new CommentAttachDetachOperation(doc, annotationId_, TLObject::INVALID_ID, false),
        QCoreApplication::translate("QObject", "Detach Annotation From '%0'").arg(anchor->name()));
}

#include "moc_detachcommentnodeaction.cpp"
