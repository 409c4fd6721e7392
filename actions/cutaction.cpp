/*
 * Copies the target objects to the clipboard and then deletes them in one compound step. The
 * identifiers are filtered once, before the copy, so the clipboard and the deletion work on the
 * same set. The rule for reconnecting is shared with the delete action.
 */
#include "actions/cutaction.h"

#include "actions/deleteaction.h"
#include "actions/excludedvnodesfromoperation.h"
#include "actions/tldeletequestions.h"
#include "canvas/tlcanvas.h"
#include "document/clipboardmgr.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/tlselectaicontextoperation.h"
#include "resources/qzyvresicon.h"

#include <QKeySequence>
#include <QSet>

CutAction::CutAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kGenericCut), tr("Cu&t"), QStringLiteral("EditNodeCut"),
                     TLCanvasActionTargets::parentOr(parent, widget)),
      IAddToToolBarAction(true),
      reconnect_(DeleteAction::reconnectFromKeys())
{
    // When the widget cannot be bound, the constructor stops here, without shortcuts or the final
    // setup.
    if (!bindWidget(widget))
        return;
    editTargets().setIds(ids);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Cut (%0)"), QKeySequence(QKeySequence::Cut)));
    setStatusTip(tr("Cut the selection and put it on the Clipboard"));
    setShortcuts(QKeySequence::Cut);
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    finishSetup();
}

void CutAction::updateState()
{
    // The base class goes first, so what the Cut rule sets afterwards is what stands.
    TLCanvasAction::updateState();
    enableDisableAction(canvas(), targets().ids(), this, TLNode::Cut);
}

void CutAction::onTriggered()
{
    QList<unsigned long long> ids = targets().targetIds();
    TLDoc* doc = targets().document();
    if (ids.isEmpty() || !doc)
        return;
    targets().endEdits();
    excludeDVNodesFromOperation(canvas(), ids, TLNode::Cut);
    // Tested again because the exclusion can take out the last identifier.
    if (ids.isEmpty())
        return;
    // Must come before the deletion, while the document still holds the objects.
    ClipboardMgr::copy(doc, ids);
    // Both readings of the keys must allow it: Shift alone, held either at construction or now,
    // turns reconnecting off.
    const bool reconnect = DeleteAction::reconnectFromKeys() ? reconnect_ : false;
    // The objects leave the assistant's context with the deletion, in the same step.
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    step->addOperation(new TLSelectAIContextOperation(doc, QSet<unsigned long long>(ids.cbegin(), ids.cend()), false));
    auto* deletion = new ObjectDeleteOperation(doc, ids, reconnect);
    TLDeleteQuestions::ask(*deletion);
    step->addOperation(deletion);
    TLCanvasActionTargets::execute(step, tr("Cut Objects to Clipboard"));
}

#include "moc_cutaction.cpp"
