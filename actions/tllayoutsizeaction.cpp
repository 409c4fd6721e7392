/*
 * Sets the widths of the selected nodes by passing their ids and the resize type to the canvas.
 * The document's canvas notifier brackets that call, so canvas and notifier must both be present
 * before anything starts.
 */
#include "actions/tllayoutsizeaction.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tldoc.h"

TLLayoutSizeAction::TLLayoutSizeAction(TLResizeType type, QObject* trackerSource, QObject* parent,
                                       const QList<TLObjProps*>& objects)
    : TLTriggeredSelectionAction(QString(), trackerSource, 1, parent, objects),
      IAddToToolBarAction(true),
      resizeType_(type)
{
    // The wording for one or several nodes follows the objects passed to the constructor, not a
    // later selection.
    const bool one = objects.size() == 1;
    if (type == TLResizeToText) {
        setObjectName(QStringLiteral("ToolsSizeToText"));
        setText(tr("&Text Width"));
        setToolTip(one ? tr("Set Width to Fit Text") : tr("Set Widths to Fit Text and Match"));
    } else if (type == TLResizeMinimum) {
        setObjectName(QStringLiteral("ToolsSizeFixed"));
        setText(tr("&Minimum Width"));
        setToolTip(one ? tr("Set Width to Minimum") : tr("Set Widths to Match"));
    }
    updateState();
}

void TLLayoutSizeAction::onTriggered(const QList<TLObjProps*>& objects)
{
    // The canvas fits the items; the notifier's edit group makes the changes one undo step.
    TLCanvas* canvas = tracker()->currentCanvas();
    TLDoc* doc = tracker()->currentDoc();
    // The cast yields null when the document's notifier is of another kind, and the run ends
    // there, before any edit group is opened.
    auto* notifier = doc ? qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
    if (!canvas || !notifier)
        return;
    QList<unsigned long long> ids;
    ids.reserve(objects.size());
    for (const TLObjProps* object : objects)
        ids.append(object->objectID());
    // Every startUpdates needs its endUpdates, so no return may be placed between the two.
    notifier->startUpdates();
    canvas->resizeNodes(ids, false, resizeType_);
    notifier->endUpdates(nullptr);
}

#include "moc_tllayoutsizeaction.cpp"
