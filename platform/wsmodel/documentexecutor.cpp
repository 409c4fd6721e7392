/*
 * Writes a workspace and its run settings as XML and tracks, by port identifier, which feature
 * caches a run writes and completes. For the caches, updateCacheBeforeRun fills recorded_,
 * finalizeCache adds to finalized_ while the run goes on, and updateCacheAfterRun combines both
 * sets through runEnded and hands the result to the workspace's cache manager. Starting the engine
 * is left to executeImpl, which execute reaches only with a workspace present.
 */
#include "documentexecutor.h"

#include "tldatacachemanager.h"
#include "tldoc.h"
#include "tlfeatport.h"
#include "tlnetworknode.h"
#include "tlsuperdoc.h"
#include "tlsuperdocsaver.h"
#include "xmlcomponentwriter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

DocumentExecutor::DocumentExecutor(TLSuperDoc* superDoc, Context context, QObject* parent)
    : QObject(parent),
      superDoc_(superDoc),
      context_(std::move(context))
{ }

DocumentExecutor::~DocumentExecutor() = default;

int DocumentExecutor::execute(const QList<TLObject*>& objects)
{
    error_.clear();
    if (!superDoc_) {
        error_ = QStringLiteral("There is no workspace to run.");
        return 1;
    }
    return executeImpl(objects);
}

bool DocumentExecutor::serialize(TLSuperDoc* superDoc, QIODevice& file, const QList<TLObject*>& objects, QString* error,
                                 const QString& inspectorDirectory)
{
    XMLComponentWriter writer(&file, superDoc ? superDoc->documentType() : 0);
    TLSuperDocSaver saver(superDoc, writer, true);
    // The name the user knows the workspace by, for the engine's messages: the translation file is
    // the run's own (empty for a workspace never saved).
    QList<QPair<QString, QString>> tags{
        {QStringLiteral("RUN_WORKSPACE"), superDoc ? QFileInfo(superDoc->pathName()).fileName() : QString()}};
    if (!inspectorDirectory.isEmpty())
        tags.append({QStringLiteral("INSPECTOR_DIR"), inspectorDirectory});
    saver.setExtraHeaderTags(tags);
    QSet<TLObject*> set;
    for (TLObject* o : objects)
        if (o)
            set.insert(o);
    // Header tags and objects have to be set before saveAll writes. The set has already dropped
    // null pointers and repeated objects.
    saver.setObjects(set);
    if (!saver.saveAll()) {
        if (error)
            *error = saver.errorString();
        return false;
    }
    return true;
}

QString DocumentExecutor::getDeploymentParametersXML(const QHash<QString, QString>& values)
{
    QStringList names = values.keys();
    // QHash has no stable key order; sorting makes equal parameters give equal text.
    names.sort();
    QByteArray out("<parameters>");
    for (const QString& name : names) {
        out.append("<parameter name=\"");
        XMLComponentWriter::appendEscaped(out, name);
        out.append("\" value=\"");
        XMLComponentWriter::appendEscaped(out, values.value(name));
        out.append("\"/>");
    }
    out.append("</parameters>");
    return QString::fromUtf8(out);
}

void DocumentExecutor::updateCacheBeforeRun(const QList<TLObject*>& objects)
{
    // Only recorded_ starts afresh. Identifiers finalised earlier stay in finalized_ until
    // runEnded or clearFinalizedCaches removes them.
    recorded_.clear();
    QList<TLNetworkNode*> nodes;
    if (objects.isEmpty()) {
        if (superDoc_)
            for (TLDoc* doc : superDoc_->documents())
                nodes += doc->getAllNetworkNodes();
    } else {
        // An object inside a node counts as its top-level node; null entries and objects of other
        // types fall out at the cast.
        for (TLObject* o : objects)
            if (auto* n = dynamic_cast<TLNetworkNode*>(o ? o->topLevelObject() : nullptr))
                nodes.append(n);
    }
    for (TLNetworkNode* n : nodes)
        if (n->isEnabled())
            for (TLFeatPort* p : n->outputs())
                recorded_.insert(p->uniqueIdentifier());
}

void DocumentExecutor::finalizeCache(const QString& portId)
{
    finalized_.insert(portId);
}

// With a and b recorded and only a finalised, Succeeded gives both, Cancelled and Failed give a,
// and the other two states give none.
QSet<QString> DocumentExecutor::runEnded(RunState state)
{
    if (state == Succeeded)
        finalized_.unite(recorded_);
    else if (state == CancelledDiscarded || state == Interrupted)
        finalized_.clear();
    QSet<QString> kept = finalized_;
    // The intersection drops ports this run did not record. With nothing recorded, the finalised
    // set is intersected with itself and so kept whole.
    kept.intersect(recorded_.isEmpty() ? finalized_ : recorded_);
    return kept;
}

void DocumentExecutor::updateCacheAfterRun(RunState state)
{
    if (superDoc_)
        superDoc_->dataCacheManager()->updateCacheAfterRun(int(state), recorded_, runEnded(state));
}

#include "moc_documentexecutor.cpp"
