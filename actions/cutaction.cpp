#include "actions/cutaction.h"

#include "actions/deleteaction.h"
#include "actions/excludedvnodesfromoperation.h"
#include "canvas/tlcanvas.h"
#include "document/clipboardmgr.h"
#include "operations/objectdeleteoperation.h"
#include "resources/qzyvresicon.h"

#include <QKeySequence>

CutAction::CutAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kGenericCut), tr("Cu&t"), QStringLiteral("EditNodeCut"),
                     TLCanvasActionTargets::parentOr(parent, widget)),
      IAddToToolBarAction(true),
      reconnect_(DeleteAction::reconnectFromKeys())
{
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
    if (ids.isEmpty())
        return;
    ClipboardMgr::copy(doc, ids);
    const bool reconnect = DeleteAction::reconnectFromKeys() ? reconnect_ : false;
    TLCanvasActionTargets::execute(new ObjectDeleteOperation(doc, ids, true, reconnect),
                                   tr("Cut Objects to Clipboard"));
}

#include "moc_cutaction.cpp"
