#include "actions/batchupgradeworkspacetransformeraction.h"

#include "actions/postupgradedialog.h"
#include "actions/preupgradedialog.h"
#include "actions/upgradereport.h"
#include "app/tlapp.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tleditor.h"
#include "wsmodel/tlfeatport.h"

#include "catalogue/transformercfg.h"
#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"
#include "parameters/tldialogeditor.h"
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

namespace {

using Dialog = detail::PostUpgradeDialog;

QString batchupgradeDocTitle(const TLTransformerNode* node)
{
    return node && node->document() ? node->document()->title() : QString();
}

// Whether the newest definition is installed, or can be had; loads it when it is not installed.
bool batchupgradeAvailable(const QString& name)
{
    if (TransformerMgr::instance().transformerExists(name, ITransformerMgr::NEWEST_VERSION))
        return true;
    return TLApp::instance_ && TLApp::instance_->loadRemoteTransformer(name, ITransformerMgr::NEWEST_VERSION, true);
}

Dialog::UpgradeResultStatus batchupgradeStatusOf(int code)
{
    switch (code) {
    case TLEditor::Accepted:
        return Dialog::Success;
    case TLEditor::Cancelled:
        return Dialog::UserCancelled;
    case TLEditor::DownloadFailed:
        return Dialog::RemoteDownloadFailed;
    case TLEditor::Skipped:
        return Dialog::SkippedFromBatchUpgrade;
    default:
        return Dialog::InternalError;
    }
}

// One transformer that was not upgraded (or whose upgrade went wrong): the result dialog with its one
// status and, when asked for, its report.
void batchupgradeReportOne(TLTransformerNode* node, TLSuperDoc* superDoc, Dialog::UpgradeResultStatus status,
                           int fromVersion, const QString& context, const QString& changeLog)
{
    const TransformerCfg* cfg = node->transformerCfg();
    const Dialog::UpgradeStatus record{node->name(), cfg->upgradeTransformerName(),
                                       batchupgradeDocTitle(node), status};
    if (!Dialog::display({record}))
        return;
    QString problems;
    const bool valid = node->transformerCfg()->validateParameters(problems);
    saveUpgradeReport({UpgradeReportStatus::fromUpgradeStatus(record, valid, fromVersion,
                                                              node->transformerCfg()->getVersion(), changeLog, problems)},
                      superDoc, context);
}

// The pre-upgrade question over `text` with the recommendation to back up; on Upgrade, the backup when
// asked for. False when the user cancels.
bool batchupgradeAsk(const QString& text, TLSuperDoc* superDoc, const QString& context)
{
    const detail::PreUpgradeDialog::Result asked = detail::PreUpgradeDialog::display(
        text
        + BatchUpgradeWorkspaceTransformerAction::tr("Recommended: back up your workspace before the upgrade and test "
                                                     "afterward for unexpected results or altered output.")
        + QStringLiteral("<br/>"));
    if (asked.accepted && asked.saveBackup)
        saveCurrentWorkspace(superDoc, context);
    return asked.accepted;
}

void batchupgradeSingle(TLTransformerNode* node, TLSuperDoc* superDoc, const QString& context)
{
    const QString br = QStringLiteral("<br/><br/>");
    QString explanation = node->transformerCfg()->upgradeWarning();
    if (explanation.isEmpty())
        explanation = BatchUpgradeWorkspaceTransformerAction::tr(
                          "It may have new parameters and options, which will be presented for review after you click "
                          "Upgrade. You will be able to make selections and cancel if necessary.")
            + br + BatchUpgradeWorkspaceTransformerAction::tr("Your current parameter settings will generally be preserved.");
    const QString text =
        BatchUpgradeWorkspaceTransformerAction::tr("You are about to upgrade this transformer to its latest version.") + br
        + explanation + br;
    if (!batchupgradeAsk(text, superDoc, context))
        return;
    const int before = node->transformerCfg()->getVersion();
    if (!batchupgradeAvailable(node->transformerCfg()->upgradeTransformerName())) {
        batchupgradeReportOne(node, superDoc, Dialog::RemoteDownloadFailed, before, context, QString());
        return;
    }
    const QString changeLog = getChangeLog(node->transformerCfg());
    TLDialogEditor editor(tlcommand::dialogParent());
    const int code = editor.upgradeTransformer(node);
    if (code == TLEditor::Accepted || code == TLEditor::Cancelled)
        return;
    batchupgradeReportOne(node, superDoc, batchupgradeStatusOf(code), before, context, changeLog);
}

// Why a transformer must be upgraded on its own: its upgrade warning, or a required input port of today
// that the newest version makes optional while nothing is connected to it. Empty: it may go in a batch.
QString batchupgradeSkipReason(const TLTransformerNode* node)
{
    const TransformerCfg* cfg = node->transformerCfg();
    if (!cfg->upgradeWarning().isEmpty())
        return cfg->upgradeWarning();
    const TransformerCfg* newest = TransformerMgr::instance().getTransformer(cfg->getName(), ITransformerMgr::NEWEST_VERSION);
    if (!newest)
        return QString();
    const QStringList currentTags = cfg->getInputTags();
    const QStringList currentOptional = cfg->getOptionalInputTags();
    const QHash<QString, QString> names = newest->getInputTagDisplayNames();
    for (const QString& tag : newest->getOptionalInputTags()) {
        if (!currentTags.contains(tag) || currentOptional.contains(tag))
            continue;
        bool connected = false;
        for (const TLFeatPort* port : node->inputs())
            if (port->name() == tag)
                connected = connected || !port->connectedFeatureLinks().isEmpty();
        if (!connected)
            return BatchUpgradeWorkspaceTransformerAction::tr(
                       "This version of the transformer will run, even though the '%1' input port is not connected.")
                .arg(names.value(tag, tag));
    }
    return QString();
}

} // namespace

void BatchUpgradeWorkspaceTransformerAction::onTriggered()
{
    onAboutToShow();
    QList<TLTransformerNode*> nodes;
    for (const QList<TLTransformerNode*>& list : lists_)
        nodes.append(list);
    TLSuperDoc* superDoc = view_ ? view_->GetDocument() : nullptr;
    if (nodes.isEmpty() || !superDoc)
        return;
    const QString context = tr("All");
    if (nodes.size() == 1) {
        batchupgradeSingle(nodes.first(), superDoc, context);
        return;
    }
    const QString br = QStringLiteral("<br/><br/>");
    const QString text =
        tr("You are about to upgrade multiple transformers to their latest versions. They may have new parameters "
           "and options. If you would like to review the changes before upgrading, cancel this and upgrade them one "
           "at a time.")
        + QStringLiteral("<br/><br/><b>") + tr("To proceed without reviewing changes, click Upgrade.")
        + QStringLiteral("</b><br/><br/>") + tr("Your current parameter settings will generally be preserved.") + br;
    if (!batchupgradeAsk(text, superDoc, context))
        return;

    std::vector<Dialog::UpgradeStatus> statuses;
    std::vector<UpgradeReportStatus> report;
    statuses.reserve(size_t(nodes.size()));
    report.reserve(size_t(nodes.size()));
    std::vector<TLTransformerNode*> toUpgrade;
    // Kept by node: the transformers of one type share a configuration identifier unless they were named.
    QHash<const TLTransformerNode*, int> versionBefore;
    QHash<const TLTransformerNode*, QString> changeLogs;
    QHash<QString, const TLTransformerNode*> nodeOfType;
    for (TLTransformerNode* node : std::as_const(nodes)) {
        const TransformerCfg* cfg = node->transformerCfg();
        const QString identifier = node->name();
        const int before = cfg->getVersion();
        const QString type = cfg->upgradeTransformerName();
        const QString title = batchupgradeDocTitle(node);
        if (!batchupgradeAvailable(type)) {
            const Dialog::UpgradeStatus status{identifier, type, title, Dialog::RemoteDownloadFailed};
            statuses.push_back(status);
            report.push_back(UpgradeReportStatus::fromUpgradeStatus(status, true, before, before, tr("N/A"),
                                                                    tr("Failed to download remote transformer")));
            continue;
        }
        const QString reason = batchupgradeSkipReason(node);
        if (!reason.isEmpty()) {
            const Dialog::UpgradeStatus status{identifier, type, title, Dialog::SkippedFromBatchUpgrade};
            statuses.push_back(status);
            report.push_back(UpgradeReportStatus::fromUpgradeStatus(status, true, before, before, tr("N/A"), reason));
            continue;
        }
        toUpgrade.push_back(node);
        versionBefore.insert(node, before);
        changeLogs.insert(node, getChangeLog(cfg));
        if (!nodeOfType.contains(type))
            nodeOfType.insert(type, node);
    }
    if (!toUpgrade.empty()) {
        TLDialogEditor editor(tlcommand::dialogParent());
        for (const auto& [node, code] : editor.upgradeTransformers(toUpgrade)) {
            if (!node)
                continue;
            const TransformerCfg* cfg = node->transformerCfg();
            const Dialog::UpgradeStatus status{node->name(), cfg->upgradeTransformerName(),
                                               batchupgradeDocTitle(node), batchupgradeStatusOf(code)};
            QString problems;
            const bool valid = cfg->validateParameters(problems);
            // A deprecated transformer replaced by another type is found by the type it was upgraded to.
            const TLTransformerNode* key = versionBefore.contains(node) ? node : nodeOfType.value(status.type);
            statuses.push_back(status);
            report.push_back(UpgradeReportStatus::fromUpgradeStatus(status, valid, versionBefore.value(key, 0),
                                                                    cfg->getVersion(), changeLogs.value(key), problems));
        }
    }
    if (Dialog::display(statuses))
        saveUpgradeReport(report, superDoc, context);
}

#include "moc_batchupgradeworkspacetransformeraction.cpp"
