// The streaming run of the main document (without loops or breakpoints): each source read a batch at a
// time, and each batch at once through the transformers that treat features one by one.
#include "engine/zyvengine_run.h"

#include "engine/zyvtransformerrules.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QtCore/QScopeGuard>

#include <algorithm>

// Runs the workspace in batches, so that a feature can pass from source to writer without whole
// datasets being held between the nodes that stream. runStreaming walks the nodes in order, and
// emitBatch counts, caches and sends each batch along the port's links. deliver then either hands
// it straight to processBatch, which emits again, or holds it until the target's turn. The state
// of each node lives in flows_, from the first marking until finishNode erases it. The order must
// therefore put a node after everything that feeds it.
bool ZYVEngine::Run::streams(TLNetworkNode* node) const
{
    if (auto* transformer = dynamic_cast<TLTransformerNode*>(node)) {
        // A transformer that has a definition of its own is not run by the rules here, so it waits
        // for its whole input.
        if (definitionOf(transformer) || !ZYVTransformerRules::streams(transformer->transformerTypeName()))
            return false;
    } else if (auto* record = dynamic_cast<TLRecordNode*>(node)) {
        if (record->isSourceNode())
            return false;
    } else if (dynamic_cast<TLSubDocIONode*>(node)) {
        return false;
    }
    // One link in: the features come in the order they would in one list.
    int links = 0;
    for (TLFeatPort* in : node->inputs())
        for (TLFeatLink* link : in->connectedFeatureLinks(true))
            if (isRunLink(link) && link->toPort() == in)
                ++links;
    // With two links, batches from both would interleave instead of one link's features following
    // the other's. No link at all also gives false, and runNode then runs the node in its turn.
    return links == 1;
}

// Sends one batch out of a port and leaves the caller's list empty for refilling. An empty batch
// or a port index out of range returns at once, with nothing counted.
void ZYVEngine::Run::emitBatch(TLNetworkNode* node, int portIndex, ZYVFeatureList& batch)
{
    const QList<TLFeatPort*> outs = node->outputs();
    if (batch.isEmpty() || portIndex < 0 || portIndex >= outs.size())
        return;
    TLFeatPort* port = outs.at(portIndex);
    const int sub = subDocIndex(node->document());
    // The size is taken first, because the batch may be moved away below. The sent total tells
    // finishNode which ports stayed silent.
    const quint64 n = quint64(batch.size());
    flows_[node].sent[port] += qint64(n);
    addCount(QStringLiteral("PORT %1 %2").arg(sub).arg(port->id()).toUtf8(), n);
    QList<TLFeatLink*> links;
    for (TLFeatLink* link : port->connectedFeatureLinks(true)) {
        if (!isRunLink(link) || link->fromPort() != port)
            continue;
        addCount(QStringLiteral("LINK %1 %2").arg(sub).arg(link->id()).toUtf8(), n);
        links.append(link);
    }
    // The cache is filled before delivery, since the last link takes the batch itself.
    if (ZYVKdqWriter* cache = portCache(port))
        for (const ZYVFeature& f : std::as_const(batch))
            cache->add(f);
    // With three links the first two get copies and the third gets the original, which saves one
    // copy. A single link costs none.
    for (qsizetype i = 0; i < links.size(); ++i)
        deliver(links.at(i), i + 1 == links.size() ? std::move(batch) : batch);
    // A moved-from list has no guaranteed content, and without links the batch is still full, so
    // it is reset either way.
    batch = ZYVFeatureList();
}

// Brings a batch to the node at the link's end. For a streaming target this recurses through
// processBatch and emitBatch, so a batch goes all the way down the chain before the next one is
// read. A target outside the run gets nothing.
void ZYVEngine::Run::deliver(TLFeatLink* link, ZYVFeatureList batch)
{
    auto* target = dynamic_cast<TLNetworkNode*>(link->toPort()->parentNode());
    if (!target || !inRun(target))
        return;
    Flow& flow = flows_[target];
    if (flow.streams) {
        processBatch(target, std::move(batch));
        return;
    }
    // What waits is held as small as it goes.
    for (ZYVFeature& f : batch)
        f.values.squeeze();
    // Batches wait per link, in order of arrival, until the node's turn in runStreaming.
    ZYVFeatureList& held = flow.held[link];
    if (held.isEmpty())
        held = std::move(batch);
    else
        held += batch;
}

// Treats one batch at a streaming node: a writer takes it in, a node that is neither record nor
// transformer passes it through to its first port, and a transformer runs its rule over it.
void ZYVEngine::Run::processBatch(TLNetworkNode* node, ZYVFeatureList batch)
{
    const qsizetype n = batch.size();
    featureCheckpoint(n);
    if (auto* record = dynamic_cast<TLRecordNode*>(node)) {
        addToWriter(record, batch);
        return;
    }
    auto* transformer = dynamic_cast<TLTransformerNode*>(node);
    if (!transformer) {
        emitBatch(node, 0, batch);
        return;
    }
    Flow& flow = flows_[node];
    // The context and port names are made at the first batch and kept in the flow, so later
    // batches run with the same context. A port without a feature type gets an empty name, which
    // keeps the names in step with the port indexes.
    if (!flow.context) {
        flow.context = std::make_unique<ZYVRuleContext>(contextFor(transformer));
        for (TLFeatPort* p : node->inputs())
            flow.inputNames.append(p->featureType() ? p->featureType()->name() : QString());
        for (TLFeatPort* p : node->outputs())
            flow.outputNames.append(p->featureType() ? p->featureType()->name() : QString());
    }
    QList<ZYVFeatureList> inputs;
    for (qsizetype i = 0; i < flow.inputNames.size(); ++i)
        inputs.append(ZYVFeatureList());
    // The rule gets at least one input list, even when the node has no input port.
    if (inputs.isEmpty())
        inputs.append(ZYVFeatureList());
    // The one link in enters one of the node's ports.
    for (qsizetype i = 0; i < node->inputs().size(); ++i)
        for (TLFeatLink* link : node->inputs().at(i)->connectedFeatureLinks(true))
            if (isRunLink(link) && link->toPort() == node->inputs().at(i))
                inputs[i] = std::move(batch);
    ZYVRuleIO io(std::move(inputs), flow.inputNames, flow.outputNames);
    // The base lets positions run on across batches: after two batches of 500 features, the third
    // starts at 1000.
    io.setPositionBase(flow.position);
    flow.position += n;
    ZYVTransformerRules::run(transformer->transformerTypeName(), io, *flow.context);
    QList<ZYVFeatureList> outputs = io.takeOutputs();
    // The index of an output list is the port's index; emitBatch ignores empty lists and those
    // beyond the last port.
    for (qsizetype i = 0; i < outputs.size(); ++i)
        emitBatch(node, int(i), outputs[i]);
}

// Closes a node once all its features are out: reports silent ports, commits the port caches and
// drops the flow with its context and held input. No batch may reach the node after this.
void ZYVEngine::Run::finishNode(TLNetworkNode* node)
{
    Flow& flow = flows_[node];
    const int sub = subDocIndex(node->document());
    for (TLFeatPort* port : node->outputs()) {
        // A port that sent nothing is still reported, with its links, as a node run at once reports it.
        if (flow.sent.value(port) == 0) {
            addCount(QStringLiteral("PORT %1 %2").arg(sub).arg(port->id()).toUtf8(), 0);
            for (TLFeatLink* link : port->connectedFeatureLinks(true))
                if (isRunLink(link) && link->fromPort() == port)
                    addCount(QStringLiteral("LINK %1 %2").arg(sub).arg(link->id()).toUtf8(), 0);
        }
        if (ZYVKdqWriter* cache = portCache(port))
            commitPortCache(node, port, *cache);
    }
    flows_.erase(node);
}

void ZYVEngine::Run::runStreaming(const QList<TLNetworkNode*>& order)
{
    streaming_ = true;
    const auto done = qScopeGuard([this] { streaming_ = false; });
    // Every node is marked before the first batch moves, because deliver reads the flag of nodes
    // further down the order.
    for (TLNetworkNode* node : order)
        if (inRun(node))
            flows_[node].streams = streams(node);
    for (TLNetworkNode* node : order) {
        if (!inRun(node)) {
            deliverCached(node);
            continue;
        }
        pollControl();
        auto* record = dynamic_cast<TLRecordNode*>(node);
        if (record && record->isSourceNode()) {
            ZYVFeatureList batch;
            if (const std::unique_ptr<ZYVDatasetSource> source = streamingSource(record)) {
                // A batch is limited by feature count and by bytes, so large features make shorter
                // batches. emitBatch empties the list before the next read.
                while (source->read(batch, kBatchFeatures, kBatchBytes)) {
                    featureCheckpoint(batch.size());
                    emitBatch(node, 0, batch);
                    pollControl();
                }
            } else {
                ZYVFeatureList all = readSource(record);
                featureCheckpoint(all.size());
                // If kBatchFeatures were 1000, a list of 2500 would go out as 1000, 1000 and 500.
                for (qsizetype i = 0; i < all.size(); i += kBatchFeatures) {
                    const qsizetype end = std::min(all.size(), i + kBatchFeatures);
                    batch.reserve(end - i);
                    for (qsizetype k = i; k < end; ++k)
                        batch.append(std::move(all[k]));
                    emitBatch(node, 0, batch);
                }
            }
        } else if (!flows_[node].streams) {
            // It has all it will get: it runs now, and what it makes goes on a batch at a time.
            QList<ZYVFeatureList> outputs = runNode(node, true, nullptr, {});
            for (qsizetype i = 0; i < outputs.size(); ++i) {
                ZYVFeatureList& out = outputs[i];
                ZYVFeatureList batch;
                for (qsizetype k = 0; k < out.size(); k += kBatchFeatures) {
                    const qsizetype end = std::min(out.size(), k + kBatchFeatures);
                    batch.reserve(end - k);
                    for (qsizetype j = k; j < end; ++j)
                        batch.append(std::move(out[j]));
                    emitBatch(node, int(i), batch);
                }
                // Frees this port's list of moved-out features before the next port is sent.
                out = ZYVFeatureList();
            }
        }
        // A streaming node did its work while its feeders were running, so its own turn comes down
        // to this call.
        finishNode(node);
    }
}
