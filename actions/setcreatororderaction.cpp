/*
 * Lets the user reorder the creators of a document and applies the result as one operation.
 * updateState() merely counts the creators on each side of the readers, while onTriggered()
 * collects their names in running order, shows the two lists and maps the names back to ids. The
 * operation receives the creators of both groups, not just those that were moved.
 */
#include "actions/setcreatororderaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "app/tlapp.h"
#include "operations/setcreatororderoperation.h"
#include "widgets/qzyvsetstringlistorderdlg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>
#include <QMenu>

namespace {

const QString kCreatorHelp = QStringLiteral("tl_set_order");

} // namespace

SetCreatorOrderAction::SetCreatorOrderAction(TLDoc* doc, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Set Creator Runtime Order..."), QStringLiteral("SetCreatorOrderAction"), parent),
      doc_(doc)
{
    // Whether there is an order to set is worked out when the menu that holds the command opens, not
    // when it is made: a node's menu is built without walking every transformer of the workspace.
    if (auto* menu = qobject_cast<QMenu*>(parent))
        connect(menu, &QMenu::aboutToShow, this, &SetCreatorOrderAction::updateState);
}

void SetCreatorOrderAction::updateState()
{
    int before = 0;
    int after = 0;
    // Counting needs no order.
    if (doc_)
        for (const TLTransformerNode* t : doc_->transformerNodes())
            if (t->isCreator())
                ++(t->runsAfterReaders() ? after : before);
    // One creator on each side still leaves nothing to order, so 1 and 1 hides the command while 2
    // and 0 shows it.
    setVisible(before > 1 || after > 1);
}

void SetCreatorOrderAction::onTriggered()
{
    if (!doc_)
        return;
    QList<QString> before;
    QList<QString> after;
    QHash<QString, unsigned long long> byName;
    for (const TLTransformerNode* t : doc_->orderedTransformerNodes()) {
        if (!t->isCreator())
            continue;
        (t->runsAfterReaders() ? after : before).append(t->name());
        byName.insert(t->name(), t->id());
    }
    // The same limit as in updateState(), tested on the current document because the visibility
    // dates from the last refresh.
    if (before.size() <= 1 && after.size() <= 1)
        return;
    const QString single = tr("Creator Order");
    // A group that stands alone gets the neutral title: with `after` empty the first list is
    // headed "Creator Order". With both filled, each title names its side.
    const QList<QString> titles{after.isEmpty() ? single : tr("Creators Run Before Readers"),
                                before.isEmpty() ? single : tr("Creators Run After Readers")};
    QZYVSetStringListOrderDlg dialog(titles, {before, after}, kCreatorHelp,
                                     TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    dialog.setWindowTitle(tr("Creator Runtime Order"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QList<QString> ordered = dialog.orderedList(0) + dialog.orderedList(1);
    // `before + after` is the order the dialog started with, so pressing OK without moving
    // anything ends here. With {A, B} and {C, D}, swapping the first pair gives B, A, C, D and
    // goes on.
    if (ordered == before + after)
        return;
    QList<unsigned long long> ids;
    for (const QString& name : ordered)
        if (byName.contains(name))
            ids.append(byName.value(name));
    TLCanvasActionTargets::execute(new SetCreatorOrderOperation(doc_, ids), tr("Set Creator Runtime Order"));
}

#include "moc_setcreatororderaction.cpp"
