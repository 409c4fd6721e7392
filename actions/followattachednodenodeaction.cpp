/*
 * Shows whether one annotation follows its anchor and lets the user switch that. The constructor
 * reads the anchor and the flag from the passed properties but keeps only the annotation's
 * identifier. A toggle looks both objects up again in the document, then runs one operation
 * carrying the new state.
 */
#include "actions/followattachednodenodeaction.h"

#include "canvas/tlcanvas.h"
#include "operations/annotationfollowanchoroperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

FollowAttachedNodeNodeAction::FollowAttachedNodeNodeAction(TLCanvas* canvas, TLObjProps* annotation, QObject* parent)
    : TLCanvasToggledAction(tr("Follo&w Attached Object"), QStringLiteral("FollowAttachedNodeNode"), parent),
      annotationId_(annotation ? annotation->objectID() : TLObject::INVALID_ID)
{
    editTargets().setCanvas(canvas);
    const unsigned long long anchor = annotation && annotation->hasProperty(TLObjProps::AnchorIDProperty)
        ? annotation->property(TLObjProps::AnchorIDProperty).toULongLong()
        : TLObject::INVALID_ID;
    if (anchor == TLObject::INVALID_ID)
        setVisible(false);
    // Absent annotation or absent property both show as unchecked.
    setCheckedSilently(annotation && annotation->hasProperty(TLObjProps::FollowsOwnerProperty)
                       && annotation->property(TLObjProps::FollowsOwnerProperty).toBool());
}

void FollowAttachedNodeNodeAction::onToggled(bool checked)
{
    TLDoc* doc = targets().document();
    if (!doc)
        return;
    // Resolved afresh at each toggle because either object may be gone by then; a missing
    // annotation leaves the anchor null too, so one test covers both.
    const auto* annotation = dynamic_cast<const TLAnnotationNode*>(doc->objectWithID(annotationId_));
    const TLObject* anchor = annotation ? doc->objectWithID(annotation->anchorID()) : nullptr;
    if (!anchor) {
        // The anchor went meanwhile: nothing to follow.
        setCheckedSilently(false);
        return;
    }
    targets().endEdits();
    TLCanvasActionTargets::execute(new AnnotationFollowAnchorOperation(doc, annotationId_, checked),
                                   tr("Follow Attached Object '%0'").arg(anchor->name()));
}

#include "moc_followattachednodenodeaction.cpp"
