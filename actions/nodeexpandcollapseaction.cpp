/*
 * Filters the chosen objects down to a list of ids and settles one common direction in the
 * constructor, which a trigger later applies to those ids as a single compound operation.
 */
#include "actions/nodeexpandcollapseaction.h"

#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/nodeexpandcollapseoperation.h"

NodeExpandCollapseAction::NodeExpandCollapseAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent)
    : TLCanvasAction(QStringLiteral("CollapseExpand"), parent)
{
    editTargets().setCanvas(canvas);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    QList<unsigned long long> ids;
    bool bookmark = false;
    for (const TLObjProps* record : objects) {
        // The type value is tested as a set of bits. A null record or a type outside the mask is
        // skipped and has no say in the direction either.
        if (!record || !(unsigned(record->objectType()) & 0x473))
            continue;
        ids.append(record->objectID());
        // One expanded object is enough: for collapsed, expanded, collapsed the flag becomes true
        // and all three are sent to collapse.
        if (!record->property(TLObjProps::CollapsedProperty).toBool())
            collapse_ = true;
        bookmark = bookmark || record->objectType() == TLObjProps::Bookmark;
    }
    editTargets().setIds(ids);
    if (ids.isEmpty()) {
        setVisible(false);
        return;
    }
    if (bookmark)
        setText(collapse_ ? tr("&Collapse Bookmark") : tr("&Expand Bookmark"));
    else
        setText(collapse_ ? tr("&Collapse") : tr("&Expand"));
    updateState();
}

void NodeExpandCollapseAction::updateState()
{
    setEnabled(targets().canvasWritable());
}

void NodeExpandCollapseAction::onTriggered()
{
    TLCanvas* c = canvas();
    TLDoc* doc = targets().document();
    if (!c || !doc || c->isReadOnly() || targets().ids().isEmpty())
        return;
    targets().endEdits();
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    // Each id gets the same direction, including objects that are already in that state.
    for (unsigned long long id : targets().ids())
        step->addOperation(new NodeExpandCollapseOperation(doc, id, collapse_, true));
    TLCanvasActionTargets::execute(step, collapse_ ? tr("Collapse Node(s)") : tr("Expand Node(s)"));
}

#include "moc_nodeexpandcollapseaction.cpp"
