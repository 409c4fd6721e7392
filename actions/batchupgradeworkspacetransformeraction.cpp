#include "actions/batchupgradeworkspacetransformeraction.h"

#include "catalogue/transformercfg.h"
#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"
#include "parameters/tldialogeditor.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/topologicalsorter.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSet>

BatchUpgradeWorkspaceTransformerAction::BatchUpgradeWorkspaceTransformerAction(TLSuperDocView* view, QMenu* menu,
                                                                               QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Upgrade All Transformers in Workspace..."),
                                  QStringLiteral("BatchUpgradeWorkspaceTransformerAction"), parent),
      view_(view)
{
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &BatchUpgradeWorkspaceTransformerAction::onAboutToShow);
    onAboutToShow();
}

bool BatchUpgradeWorkspaceTransformerAction::isTransformerUpgradeable(const TLTransformerNode* node)
{
    if (!node)
        return false;
    const TransformerCfg* cfg = node->transformerCfg();
    return node->deprecated() || (cfg && cfg->isAvailable() && cfg->needsUpgrade());
}

QList<TLTransformerNode*> BatchUpgradeWorkspaceTransformerAction::sortedUpgradeable(const TLDoc* doc)
{
    QList<TLTransformerNode*> result;
    if (!doc)
        return result;
    QList<TLNetworkNode*> candidates;
    QSet<const TLNetworkNode*> wanted;
    for (TLTransformerNode* node : doc->transformerNodes()) {
        if (isTransformerUpgradeable(node)) {
            candidates.append(node);
            wanted.insert(node);
        }
    }
    if (candidates.isEmpty())
        return result;
    const TopologicalSorterByName sorter(2, TLNetworkNode::ConnectionFlags(), candidates);
    for (TLNetworkNode* node : sorter.sortedList()) {
        if (wanted.contains(node)) {
            result.append(static_cast<TLTransformerNode*>(node));
            wanted.remove(node);
        }
    }
    return result;
}

void BatchUpgradeWorkspaceTransformerAction::onAboutToShow()
{
    lists_.clear();
    qsizetype total = 0;
    const TLSuperDoc* superDoc = view_ ? view_->GetDocument() : nullptr;
    if (superDoc) {
        for (const TLDoc* doc : superDoc->documents()) {
            lists_.push_back(sortedUpgradeable(doc));
            total += lists_.back().size();
        }
    }
    setVisible(total > 0);
    setEnabled(total > 0);
}

void BatchUpgradeWorkspaceTransformerAction::onTriggered()
{
    onAboutToShow();
    std::vector<TLTransformerNode*> nodes;
    for (const QList<TLTransformerNode*>& list : lists_)
        nodes.insert(nodes.end(), list.cbegin(), list.cend());
    if (nodes.empty())
        return;
    QWidget* parent = tlcommand::dialogParent();
    const QString br = QStringLiteral("<br/><br/>");
    const QString text =
        (nodes.size() == 1 ? tr("You are about to upgrade this transformer to its latest version.")
                           : tr("You are about to upgrade multiple transformers to their latest versions. They may have "
                                "new parameters and options."))
        + br + tr("Your current parameter settings will generally be preserved.") + br
        + tr("Recommended: back up your workspace before the upgrade and test afterward for unexpected results or "
             "altered output.");
    qzyvmessagebox_optargs::ShowQuestion ask;
    ask.title = tr("Upgrade Transformers");
    ask.yesButtonText = tr("Upgrade");
    if (!QZYVMessageBox::showQuestion(parent, text, ask))
        return;

    TLDialogEditor editor(parent);
    int upgraded = 0;
    QStringList failed;
    const auto statuses = editor.upgradeTransformers(nodes);
    for (const auto& [node, status] : statuses) {
        if (status == TLEditor::Accepted)
            ++upgraded;
        else if (node)
            failed.append(node->name());
    }
    QString summary = tr("%n transformer(s) upgraded.", nullptr, upgraded);
    if (!failed.isEmpty())
        summary += QLatin1Char(' ') + tr("Not upgraded: %1.").arg(failed.join(QStringLiteral(", ")));
    qzyvmessagebox_optargs::ShowInformation done;
    done.title = tr("Upgrade Transformers");
    QZYVMessageBox::showInformation(parent, summary, done);
}

#include "moc_batchupgradeworkspacetransformeraction.cpp"
