/*
 * Clears the written data caches of the chosen nodes and of those downstream, together with their
 * feature counts. updateState() enables the action only when no translation runs and a chosen node
 * has something to clear. Triggering tests for a translation again, walks the network to gather
 * ports and count ids, and asks the user if the walk reached nodes outside the chosen ids. Nothing
 * is removed before that answer; then the preview's caches, the cache files and the counts go, in
 * that order.
 */
#include "run/tlclearcacheaction.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlvisualizermanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/simplenetworkvisitor.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"

#include <algorithm>

namespace {

// A node has something to clear when one of its output ports has a written cache.
bool canClearCaches(const TLNetworkNode* node)
{
    const QList<TLFeatPort*> outputs = node->outputs();
    return std::any_of(outputs.cbegin(), outputs.cend(), [](const TLFeatPort* port) {
        const TLObjProps::CacheState state = port->recordedCacheState();
        return state == TLObjProps::CacheUpToDate || state == TLObjProps::CacheStale
            || state == TLObjProps::CacheIncomplete;
    });
}

bool translating()
{
    // Without an application or a main window, nothing counts as translating.
    const TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    return window && window->translationState() != TLMainWindow::Idle;
}

} // namespace

TLClearCacheAction::TLClearCacheAction(TLDoc* doc, const QList<unsigned long long>& ids, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Clear Data Cac&he"), QStringLiteral("DataCacheClear"), parent), ids_(ids), doc_(doc)
{
    setToolTip(tr("Clear Data Cache"));
    updateState();
}

void TLClearCacheAction::updateState()
{
    bool enabled = false;
    if (doc_ && !translating()) {
        const QList<TLNetworkNode*> nodes = doc_->getNetworkNodesFromContainers(ids_, true);
        enabled = std::any_of(nodes.cbegin(), nodes.cend(), canClearCaches);
    }
    if (enabled != isEnabled())
        setEnabled(enabled);
}

void TLClearCacheAction::onTriggered()
{
    // Tested again because a translation may have begun since the enabled state was last worked
    // out.
    if (!doc_ || translating())
        return;
    QList<TLFeatPort*> ports;
    QList<unsigned long long> counts;
    bool beyondSelection = false;
    SimpleNetworkVisitor::traverse(
        doc_->getNetworkNodesFromContainers(ids_, true),
        [&](TLNetworkNode* node) {
            // A node without a written cache adds no ids and does not lead to the question.
            if (!canClearCaches(node))
                return true;
            counts.append(node->id());
            // If only id 3 was chosen and node 5 downstream also has a cache, node 5 sets this
            // flag. With no ids given, the first node that has a cache sets it.
            if (ids_.isEmpty() || !ids_.contains(node->id()))
                beyondSelection = true;
            // One written output is enough to take in all outputs of the node, those without a
            // cache too. Node, port and link ids share one list: node 7 with port 8 and link 9
            // adds 7, 8 and 9.
            for (TLFeatPort* port : node->outputs()) {
                ports.append(port);
                // Our workspace keeps a port's count under the port itself.
                counts.append(port->id());
                for (const TLFeatLink* link : port->connectedFeatureLinks(false))
                    counts.append(link->id());
            }
            // Inside a loop, the links that bring the loop's own features back in lose theirs too.
            if (const TLLoopNode* loop = node->enclosingLoop())
                for (TLFeatPort* input : node->inputs())
                    for (const TLFeatLink* link : input->connectedFeatureLinks(false))
                        if (link->fromPort() && link->fromPort()->parentNode() == loop)
                            counts.append(link->id());
            return true;
        },
        SimpleNetworkVisitor::BreadthFirst, TLNetworkNode::Downstream);

    if (beyondSelection) {
        bool checked = false;
        const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
            TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, QMessageBox::Question,
            TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString(), tr("Clear Data Cache"),
            tr("Clearing the selected data caches will also clear their downstream data caches and feature counts, "
               "which cannot be undone. Do you want to continue?"),
            QString(), tr("Skip this question in the future"), QString(), QStringLiteral("TL_CLEAR_DATA_CACHE"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked);
        if (answer != QMessageBox::Yes)
            return;
    }

    QList<unsigned long long> portIds;
    for (const TLFeatPort* port : std::as_const(ports))
        portIds.append(port->id());
    if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
        if (TLVisualizerManager* preview = window->visualizerManager())
            preview->removeAssociatedCaches(portIds);
    if (TLSuperDoc* superDoc = doc_->parent()) {
        if (!ports.isEmpty())
            superDoc->dataCacheManager()->removeCacheFiles(ports);
        // The states are refreshed after the files are gone, and also when no port was gathered.
        superDoc->dataCacheManager()->updateStateAll();
    }
    doc_->clearFeatureCounts(counts);
}

#include "moc_tlclearcacheaction.cpp"
