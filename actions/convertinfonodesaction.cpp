/*
 * Reads the id, anchor, title, place and drawn size of the summary annotation into local values,
 * then puts an addition and a deletion into one compound. The new annotation is built from those
 * values alone, and a single undo reverses both halves. Nothing is changed when the document, the
 * annotation or the compound is not available.
 */
#include "actions/convertinfonodesaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/addannotationoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"

ConvertInfoNodesAction::ConvertInfoNodesAction(TLCanvas* canvas, TLObjProps* summaryAnnotation, QObject* parent)
    : TLCanvasAction(tr("Convert to Attached Annotation"), QStringLiteral("EditSummaryAnnotationAction"),
                     parent ? parent : canvas),
      summary_(summaryAnnotation)
{
    editTargets().setCanvas(canvas);
    setToolTipAndStatusTip(tr("Convert the Summary Annotation to an Attached Annotation"));
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    finishSetup(summary_ != nullptr);
}

void ConvertInfoNodesAction::onTriggered()
{
    TLDoc* doc = targets().document();
    if (!doc || !summary_)
        return;
    const unsigned long long id = summary_->objectID();
    // The id must still name a summary annotation in this document; a missing node or one of
    // another kind ends the command before any step is made.
    const TLNode* node = doc->nodeWithID(id);
    if (!node || node->objectType() != TLObjProps::SummaryAnnotation)
        return;
    // Without an anchor property the new annotation gets INVALID_ID as its anchor.
    const unsigned long long anchor = summary_->hasProperty(TLObjProps::AnchorIDProperty)
        ? summary_->property(TLObjProps::AnchorIDProperty).toULongLong()
        : TLObject::INVALID_ID;
    const QString text = summary_->title();
    const QPointF position = summary_->location();
    // The size the annotation is drawn at on the current canvas.
    QSizeF size(-1, -1);
    // The main window's current canvas is preferred. The action's own canvas serves when there is
    // no main window or it has no current canvas. If neither has a graphics item for the id, the
    // size stays (-1, -1).
    TLCanvas* current = TLApp::instance_ && TLApp::instance_->mainWindow() ? TLApp::instance_->mainWindow()->currentCanvas()
                                                                           : canvas();
    if (!current)
        current = canvas();
    if (current)
        if (TLGraphicsItem* item = current->graphicsDelegate()->graphicsItemForID(id))
            size = item->boundingRect().size();
    targets().endEdits();
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    step->addOperation(new AddAnnotationOperation(doc, false, anchor, position, size, text, -1));
    step->addOperation(new ObjectDeleteOperation(doc, QList<unsigned long long>{id}, false));
    TLCanvasActionTargets::execute(step, tr("Convert Summary Annotation to Attached Annotation"));
}

#include "moc_convertinfonodesaction.cpp"
