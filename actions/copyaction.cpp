/*
 * Collects the target ids, takes out those that do not allow copying and passes the rest to
 * ClipboardMgr. The same TLNode::Copy permission is used for the enabled state and for the
 * filtering at the trigger.
 */
#include "actions/copyaction.h"

#include "actions/excludedvnodesfromoperation.h"
#include "canvas/tlcanvas.h"
#include "document/clipboardmgr.h"
#include "resources/qzyvresicon.h"

#include <QKeySequence>

CopyAction::CopyAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kGenericCopy), tr("&Copy"), QStringLiteral("EditNodeCopy"),
                     TLCanvasActionTargets::parentOr(parent, widget)),
      IAddToToolBarAction(true)
{
    // Without a bound widget the action gets no ids, requirements or shortcut.
    if (!bindWidget(widget))
        return;
    editTargets().setIds(ids);
    setRequirements(TLCanvasActionTargets::NeedsCanvas | TLCanvasActionTargets::NeedsTargets);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Copy (%0)"), QKeySequence(QKeySequence::Copy)));
    setStatusTip(tr("Copy the selection and put it on the Clipboard"));
    setShortcuts(QKeySequence::Copy);
    // The shortcut works only while the widget or one of its children has the focus, so the copy
    // keys stay free for other widgets.
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    finishSetup();
}

void CopyAction::updateState()
{
    TLCanvasAction::updateState();
    enableDisableAction(canvas(), targets().ids(), this, TLNode::Copy);
}

void CopyAction::onTriggered()
{
    QList<unsigned long long> ids = targets().targetIds();
    if (ids.isEmpty() || !targets().document())
        return;
    excludeDVNodesFromOperation(canvas(), ids, TLNode::Copy);
    // Checked again because the filtering can empty the list; the clipboard then keeps its
    // content.
    if (ids.isEmpty())
        return;
    targets().endEdits();
    ClipboardMgr::copy(targets().document(), ids);
}

#include "moc_copyaction.cpp"
