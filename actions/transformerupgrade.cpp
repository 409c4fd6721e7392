/*
 * Decides which transformers can be upgraded, puts them in order, and runs single and batch
 * upgrades. Both upgrade paths ask first, save a backup if wanted, make sure the newest definition
 * is installed and then run TLDialogEditor. A batch of one goes to the single path; a larger one
 * sets aside the nodes that need individual attention before the editor gets the rest. Version and
 * change log are read before the editor runs, because afterwards a node can have another
 * configuration. Outcomes are turned into dialog statuses, and the same records feed the optional
 * report.
 */
#include "actions/transformerupgrade.h"

#include "actions/postupgradedialog.h"
#include "actions/preupgradedialog.h"
#include "actions/tlcanvasactiontargets.h"
#include "actions/upgradereport.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "commands/tlcommandcontext.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tleditor.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/topologicalsorter.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <vector>

namespace transformerupgrade {

namespace {

using Dialog = detail::PostUpgradeDialog;

// These are free functions without a tr() of their own, so texts are looked up under one fixed
// context; renaming that context would detach the translations filed under it.
QString upgradeTr(const char* text)
{
    return QCoreApplication::translate("TransformerUpgrade", text);
}

// Two breaks leave one blank line between paragraphs, as the dialog texts are put together as rich
// text.
const QString kBreak = QStringLiteral("<br/><br/>");

QString documentTitle(const TLTransformerNode* node)
{
    return node && node->document() ? node->document()->title() : QString();
}

// Whether the newest definition is installed, or can be had; fetches it when it is not installed.
bool definitionAvailable(const QString& name)
{
    // The local check comes first, so nothing is downloaded for a definition that is already
    // installed. Without an application instance nothing can be fetched and the answer is false.
    if (TransformerMgr::instance().transformerExists(name, ITransformerMgr::NEWEST_VERSION))
        return true;
    return TLApp::instance_ && TLApp::instance_->loadRemoteTransformer(name, ITransformerMgr::NEWEST_VERSION, true);
}

Dialog::UpgradeResultStatus statusOf(int code)
{
    // A code without a case of its own ends as InternalError, so a result added to the editor
    // needs a case here to be shown as anything else.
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
void reportOne(TLTransformerNode* node, TLSuperDoc* superDoc, Dialog::UpgradeResultStatus status, int fromVersion,
               const QString& context, const QString& changeLog)
{
    const TransformerCfg* cfg = node->transformerCfg();
    // One record serves both the dialog and the report, so the two cannot disagree about the
    // status.
    const Dialog::UpgradeStatus record{node->name(), cfg->upgradeTransformerName(), documentTitle(node), status};
    if (!Dialog::display({record}))
        return;
    QString problems;
    // Validation has its own statement because it fills `problems`, which is passed to the report
    // below; inside that call the order of evaluating the arguments would not be fixed.
    const bool valid = node->transformerCfg()->validateParameters(problems);
    saveUpgradeReport({UpgradeReportStatus::fromUpgradeStatus(record, valid, fromVersion,
                                                              node->transformerCfg()->getVersion(), changeLog, problems)},
                      superDoc, context);
}

// The pre-upgrade question over `text` with the recommendation to back up; on Upgrade, the backup when
// asked for (a backup that fails is reported and the upgrade goes on). False when the user cancels.
bool askFirst(const QString& text, TLSuperDoc* superDoc, const QString& context)
{
    const detail::PreUpgradeDialog::Result asked = detail::PreUpgradeDialog::display(
        text
        + upgradeTr("Recommended: back up your workspace before the upgrade and test afterward for unexpected "
                    "results or altered output.")
        + QStringLiteral("<br/>"));
    // The backup choice counts only together with Upgrade; after a cancel nothing is saved.
    if (asked.accepted && asked.saveBackup)
        saveCurrentWorkspace(superDoc, context);
    return asked.accepted;
}

// What the catalogue warns about the upgrade: the transformer's own definition's warning, else that of
// the newest definition it upgrades to (where the author of a new version writes it).
QString upgradeWarningOf(const TLTransformerNode* node)
{
    const TransformerCfg* cfg = node->transformerCfg();
    if (!cfg->upgradeWarning().isEmpty())
        return cfg->upgradeWarning();
    const TransformerCfg* newest =
        TransformerMgr::instance().getTransformer(cfg->upgradeTransformerName(), ITransformerMgr::NEWEST_VERSION);
    // Version numbers are compared only within one name, since those of two different types say
    // nothing about each other. With version 3 in use, a newest version 5 of the same name counts
    // as later and a newest version 3 does not; a definition of another name counts whatever its
    // number.
    const bool later = newest && (newest->getName() != cfg->getName() || newest->getVersion() > cfg->getVersion());
    return later ? newest->upgradeWarning() : QString();
}

// Why a transformer must be upgraded on its own: its upgrade warning, or a required input port of today
// that the newest version makes optional while nothing is connected to it. Empty: it may go in a batch.
QString skipReason(const TLTransformerNode* node)
{
    // A warning settles the matter before the ports are looked at, and its text becomes the reason
    // shown to the user.
    if (const QString warning = upgradeWarningOf(node); !warning.isEmpty())
        return warning;
    const TransformerCfg* cfg = node->transformerCfg();
    const TransformerCfg* newest = TransformerMgr::instance().getTransformer(cfg->getName(), ITransformerMgr::NEWEST_VERSION);
    // With no newest definition to compare against there are no port changes to find, so the node
    // is not held back.
    if (!newest)
        return QString();
    const QStringList currentTags = cfg->getInputTags();
    const QStringList currentOptional = cfg->getOptionalInputTags();
    const QHash<QString, QString> names = newest->getInputTagDisplayNames();
    for (const QString& tag : newest->getOptionalInputTags()) {
        // Leaves just the ports that change from required to optional. If today's inputs are A
        // (required) and B (optional) and the newest version has A, B and C optional, B is passed
        // over as already optional and C as new, so only A is examined.
        if (!currentTags.contains(tag) || currentOptional.contains(tag))
            continue;
        const TLFeatureType* input = node->featureType(tag, TLObjProps::InputPort);
        const TLFeatPort* port = input ? input->port() : nullptr;
        // An input without a port object counts as unconnected. The first such input is enough to
        // hold the node back, and its tag stands in when there is no display name.
        if (!port || port->connectedFeatureLinks().isEmpty())
            return upgradeTr("This version of the transformer will run, even though the '%1' input port is not "
                             "connected.")
                .arg(names.value(tag, tag));
    }
    return QString();
}

} // namespace

bool isTransformerUpgradeable(const TLTransformerNode* node, TLCanvas* canvas, unsigned long long id,
                              const QString& actionName)
{
    if (!node)
        return false;
    // The canvas record is consulted only when both a canvas and an action name are given; callers
    // that use the default arguments skip this test.
    if (canvas && !actionName.isEmpty() && TLCanvasActionTargets::recordHidesAction(canvas->objectInfo(id), actionName))
        return false;
    const TransformerCfg* cfg = node->transformerCfg();
    // Being deprecated is enough by itself, without a look at the configuration. Otherwise the
    // configuration must exist, be available and report that it needs an upgrade.
    return node->deprecated() || (cfg && cfg->isAvailable() && cfg->needsUpgrade());
}

QList<TLTransformerNode*> filterTransformers(const QList<TLTransformerNode*>& nodes, const QString& name)
{
    QList<TLTransformerNode*> kept;
    for (TLTransformerNode* node : nodes) {
        if (!isTransformerUpgradeable(node))
            continue;
        // The name is matched against the upgrade target, not the node's present type: if A and B
        // are both replaced by C, asking for C keeps both. An empty name turns this filter off.
        if (!name.isEmpty() && node->transformerCfg()->upgradeTransformerName() != name)
            continue;
        kept.append(node);
    }
    return kept;
}

QList<TLTransformerNode*> sortTransformers(const QList<TLTransformerNode*>& nodes)
{
    if (nodes.size() < 2)
        return nodes;
    QList<TLNetworkNode*> given;
    // The sorter works on network nodes, so this set remembers which of its results were asked
    // for.
    QSet<const TLNetworkNode*> wanted;
    given.reserve(nodes.size());
    for (TLTransformerNode* node : nodes) {
        given.append(node);
        wanted.insert(node);
    }
    QList<TLNetworkNode*> sorted;
    try {
        sorted = TopologicalSorterByName(2, TLNetworkNode::ConnectionFlags(), given).sortedList();
    } catch (const TLModelError&) {
        // Order is a preference here and not a condition, so a failed sort must not stop the
        // upgrade.
        return nodes;
    }
    QList<TLTransformerNode*> result;
    result.reserve(nodes.size());
    for (TLNetworkNode* node : std::as_const(sorted)) {
        // remove() succeeds once per node, so a node that was not in the input is dropped and a
        // repeated one is taken once. It also makes the static_cast valid, because the set was
        // filled from transformer pointers.
        if (wanted.remove(node))
            result.append(static_cast<TLTransformerNode*>(node));
    }
    return result;
}

QList<TLTransformerNode*> transformersOf(const TLDoc* doc, const QList<unsigned long long>& ids)
{
    QList<TLTransformerNode*> nodes;
    if (!doc)
        return nodes;
    QSet<const TLTransformerNode*> seen;
    // The cast yields null both for an unknown identifier and for an object of another kind. A
    // repeated identifier keeps its first place: 7, 9, 7 gives the nodes of 7 and 9.
    for (unsigned long long id : ids)
        if (auto* node = dynamic_cast<TLTransformerNode*>(doc->objectWithID(id)); node && !seen.contains(node)) {
            seen.insert(node);
            nodes.append(node);
        }
    return nodes;
}

void upgradeSingleTransformer(TLTransformerNode* node, TLSuperDoc* superDoc, const QString& context)
{
    if (!node || !node->transformerCfg() || !superDoc)
        return;
    // A warning from the catalogue replaces the general explanation below instead of being added
    // to it.
    QString explanation = upgradeWarningOf(node);
    if (explanation.isEmpty())
        explanation = upgradeTr("It may have new parameters and options, which will be presented for review after you "
                                "click Upgrade. You will be able to make selections and cancel if necessary.")
            + kBreak + upgradeTr("Your current parameter settings will generally be preserved.");
    const QString text =
        upgradeTr("You are about to upgrade this transformer to its latest version.") + kBreak + explanation + kBreak;
    if (!askFirst(text, superDoc, context))
        return;
    // Taken before anything is changed, because the report needs the version the upgrade started
    // from.
    const int before = node->transformerCfg()->getVersion();
    if (!definitionAvailable(node->transformerCfg()->upgradeTransformerName())) {
        reportOne(node, superDoc, Dialog::RemoteDownloadFailed, before, context, QString());
        return;
    }
    // Read after the fetch, which may just have installed the newest definition, and before the
    // editor, which may give the node another configuration.
    const QString changeLog = getChangeLog(node->transformerCfg());
    TLDialogEditor editor(tlcommand::dialogParent());
    const int code = editor.upgradeTransformer(node);
    // The user has just finished or cancelled the parameter dialog and knows the outcome, so only
    // the other results are reported.
    if (code == TLEditor::Accepted || code == TLEditor::Cancelled)
        return;
    reportOne(node, superDoc, statusOf(code), before, context, changeLog);
}

void upgradeTransformerList(const QList<TLTransformerNode*>& nodes, TLSuperDoc* superDoc, const QString& context)
{
    if (nodes.isEmpty() || !superDoc)
        return;
    if (nodes.size() == 1) {
        upgradeSingleTransformer(nodes.first(), superDoc, context);
        return;
    }
    const QString text =
        upgradeTr("You are about to upgrade multiple transformers to their latest versions. They may have new "
                  "parameters and options. If you would like to review the changes before upgrading, cancel this and "
                  "upgrade them one at a time.")
        + QStringLiteral("<br/><br/><b>") + upgradeTr("To proceed without reviewing changes, click Upgrade.")
        + QStringLiteral("</b><br/><br/>") + upgradeTr("Your current parameter settings will generally be preserved.")
        + kBreak;
    if (!askFirst(text, superDoc, context))
        return;

    // Both lists gain one entry per handled node, at the same time: first the nodes left out, then
    // those the editor returned.
    std::vector<Dialog::UpgradeStatus> statuses;
    std::vector<UpgradeReportStatus> report;
    statuses.reserve(size_t(nodes.size()));
    report.reserve(size_t(nodes.size()));
    std::vector<TLTransformerNode*> toUpgrade;
    // Kept by node: the transformers of one type share a configuration identifier unless they were named.
    QHash<const TLTransformerNode*, int> versionBefore;
    QHash<const TLTransformerNode*, QString> changeLogs;
    QHash<QString, const TLTransformerNode*> nodeOfType;
    for (TLTransformerNode* node : nodes) {
        const TransformerCfg* cfg = node ? node->transformerCfg() : nullptr;
        // A node that is null or has no configuration is passed over and does not appear in the
        // result either.
        if (!cfg)
            continue;
        const QString identifier = node->name();
        const int before = cfg->getVersion();
        const QString type = cfg->upgradeTransformerName();
        const QString title = documentTitle(node);
        // Each node is checked by itself, so one failed download leaves the others in the batch.
        // Its version is entered as both old and new, for instance 4 and 4, because the node stays
        // as it is.
        if (!definitionAvailable(type)) {
            const Dialog::UpgradeStatus status{identifier, type, title, Dialog::RemoteDownloadFailed};
            statuses.push_back(status);
            report.push_back(UpgradeReportStatus::fromUpgradeStatus(status, true, before, before, upgradeTr("N/A"),
                                                                    upgradeTr("Failed to download remote transformer")));
            continue;
        }
        // This must follow the availability check, since the reason is drawn from the newest
        // definition's warning and ports.
        const QString reason = skipReason(node);
        if (!reason.isEmpty()) {
            const Dialog::UpgradeStatus status{identifier, type, title, Dialog::SkippedFromBatchUpgrade};
            statuses.push_back(status);
            report.push_back(UpgradeReportStatus::fromUpgradeStatus(status, true, before, before, upgradeTr("N/A"), reason));
            continue;
        }
        toUpgrade.push_back(node);
        versionBefore.insert(node, before);
        // Stored now, while `cfg` still describes the state before the upgrade.
        changeLogs.insert(node, getChangeLog(cfg));
        // The first node of a type represents it when a result has to be looked up by type.
        if (!nodeOfType.contains(type))
            nodeOfType.insert(type, node);
    }
    // When every node was left out no editor is created, but the result dialog below still
    // explains why.
    if (!toUpgrade.empty()) {
        TLDialogEditor editor(tlcommand::dialogParent());
        for (const auto& [node, code] : editor.upgradeTransformers(toUpgrade)) {
            if (!node)
                continue;
            // The configuration is read again from the returned node, so the validation and the
            // new version describe the state after the upgrade.
            const TransformerCfg* cfg = node->transformerCfg();
            const Dialog::UpgradeStatus status{node->name(), cfg->upgradeTransformerName(), documentTitle(node),
                                               statusOf(code)};
            QString problems;
            const bool valid = cfg->validateParameters(problems);
            // A deprecated transformer replaced by another type is found by the type it was upgraded to.
            const TLTransformerNode* key = versionBefore.contains(node) ? node : nodeOfType.value(status.type);
            statuses.push_back(status);
            // If neither lookup gave a known node, the report gets 0 as the old version and an
            // empty change log.
            report.push_back(UpgradeReportStatus::fromUpgradeStatus(status, valid, versionBefore.value(key, 0),
                                                                    cfg->getVersion(), changeLogs.value(key), problems));
        }
    }
    if (Dialog::display(statuses))
        saveUpgradeReport(report, superDoc, context);
}

} // namespace transformerupgrade
