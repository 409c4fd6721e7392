/*
 * Adds or deletes the summary annotations of record nodes and transformers. Both constructors set
 * up the same action but choose the direction at different times: the menu form fixes its objects,
 * its direction and its texts when built, while the canvas form leaves all this to onTriggered,
 * which reads the selection. Both rely on summaryAnnotations, a map from node to annotation, to
 * tell which nodes have one. The trigger then gathers one operation per node that needs a change
 * into a compound, executed as a single step.
 */
#include "actions/showhideinfonodesaction.h"

#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/addannotationoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"

#include <QKeySequence>
#include <QSet>

namespace {

// The two node types that can have a summary; other objects are passed over when the menu form is
// built and again on each trigger.
bool carriesSummary(unsigned type)
{
    return type == TLObjProps::RecordNode || type == TLObjProps::Transformer;
}

} // namespace

QHash<unsigned long long, unsigned long long> ShowHideInfoNodesAction::summaryAnnotations(const TLDoc* doc)
{
    QHash<unsigned long long, unsigned long long> result;
    if (!doc)
        return result;
    // An annotation without an anchor belongs to no node and is left out. Should two share an
    // anchor, the later one in the comment list replaces the earlier in the map.
    for (const TLCommentNode* comment : doc->getComments())
        if (comment->objectType() == TLObjProps::SummaryAnnotation)
            if (const auto* annotation = dynamic_cast<const TLAnnotationNode*>(comment))
                if (annotation->anchorID() != TLObject::INVALID_ID)
                    result.insert(annotation->anchorID(), annotation->id());
    return result;
}

ShowHideInfoNodesAction::ShowHideInfoNodesAction(TLCanvas* canvas)
    : TLCanvasAction(QStringLiteral("ShowHideSummaryAnnotationAction"), canvas),
      fromSelection_(true)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    setShortcut(QKeySequence(tr("Ctrl+Shift+K")));
    finishSetup();
}

ShowHideInfoNodesAction::ShowHideInfoNodesAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent)
    : TLCanvasAction(QStringLiteral("ShowHideSummaryAnnotationAction"), parent ? parent : canvas)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    const QHash<unsigned long long, unsigned long long> summaries =
        summaryAnnotations(canvas ? canvas->document() : nullptr);
    QList<unsigned long long> ids;
    bool considered = false;
    bool allShown = true;
    for (const TLObjProps* record : objects) {
        if (!record || !carriesSummary(unsigned(record->objectType())))
            continue;
        // Set before the opt-out test below: a record that hides this action still counts for
        // visibility and direction, but its identifier is not added.
        considered = true;
        QSet<QString> hidden;
        if (record->hasProperty(TLObjProps::HiddenActionsProperty))
            record->getProperty(TLObjProps::HiddenActionsProperty, hidden);
        if (!hidden.contains(objectName()))
            ids.append(record->objectID());
        if (allShown && !summaries.contains(record->objectID()))
            allShown = false;
    }
    editTargets().setIds(ids);
    if (!considered) {
        setVisible(false);
        return;
    }
    // One node lacking its annotation is enough to show: with three nodes of which two have one,
    // the entry reads "Show" and adds the third.
    show_ = !allShown;
    const bool plural = objects.size() != 1;
    if (allShown) {
        setText(plural ? tr("Hide S&ummary Annotations") : tr("Hide S&ummary Annotation"));
        setToolTip(plural ? tr("Hide Summary Annotations") : tr("Hide Summary Annotation"));
        setStatusTip(plural ? tr("Hide summary annotations for selected objects")
                            : tr("Hide summary annotation for selected object"));
    } else {
        setText(plural ? tr("Show S&ummary Annotations") : tr("Show S&ummary Annotation"));
        setToolTip(plural ? tr("Show Summary Annotations") : tr("Show Summary Annotation"));
        setStatusTip(plural ? tr("Show summary annotations for selected objects")
                            : tr("Show summary annotations for selected object"));
    }
    setShortcut(QKeySequence(tr("Ctrl+Shift+K")));
    // Reached with no identifiers when every suitable record opted out of this action.
    if (ids.isEmpty())
        setVisible(false);
    updateState();
}

void ShowHideInfoNodesAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    if (!c || !doc)
        return;
    // Built anew for each trigger, since annotations may have come or gone after the menu was
    // made.
    const QHash<unsigned long long, unsigned long long> summaries = summaryAnnotations(doc);
    QList<unsigned long long> ids = targets().ids();
    bool show = show_;
    if (fromSelection_) {
        ids.clear();
        bool everyNodeHasOne = true;
        for (const TLObjProps* record : c->selectedObjects()) {
            if (!record)
                continue;
            ids.append(record->objectID());
            // Selected objects that are not nodes, such as connections, have no say in the
            // direction; the loop below skips them.
            if (doc->nodeWithID(record->objectID()) && !summaries.contains(record->objectID()))
                everyNodeHasOne = false;
        }
        show = !everyNodeHasOne;
    }
    // This also covers an empty selection, for which the flag above would otherwise have meant
    // hiding.
    if (ids.isEmpty())
        return;
    targets().endEdits();
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    bool added = false;
    for (unsigned long long id : ids) {
        const TLNode* node = doc->nodeWithID(id);
        if (!node || !carriesSummary(unsigned(node->objectType())))
            continue;
        const auto summary = summaries.constFind(id);
        // Nodes already in the wanted state are skipped, so showing never adds a second annotation
        // to a node that has one.
        if (show && summary == summaries.cend()) {
            step->addOperation(new AddAnnotationOperation(doc, true, id, QPointF(), QSizeF(-1, -1), QString(), -1));
            added = true;
        } else if (!show && summary != summaries.cend()) {
            step->addOperation(new ObjectDeleteOperation(doc, QList<unsigned long long>{summary.value()}, false));
            added = true;
        }
    }
    // A compound without operations is deleted here, as it is not handed to execute and would
    // leave an empty undo step.
    if (!added) {
        delete step;
        return;
    }
    TLCanvasActionTargets::execute(step, show ? tr("Show Summary Annotations") : tr("Hide Summary Annotations"));
}

#include "moc_showhideinfonodesaction.cpp"
