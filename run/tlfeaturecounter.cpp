/*
 * Carries count reports from the receiver's thread to the workspace on the counter's own thread.
 * receiveMessage decodes, receiveReport queues under queueMutex_, and applyPending hands the queue
 * to applyReports, which adds up totals under mutex_ and gives the document a table once the lock
 * is released. The number shown is the total minus a baseline; loop entries take new baselines,
 * which wait in pendingBaselines_ until the next report. Neither mutex is recursive, so code
 * reached from applyReport must not call the public methods that lock mutex_.
 */
#include "run/tlfeaturecounter.h"

#include "app/tlapp.h"
#include "ipc/interprocessreceiver.h"
#include "log/qzyvlogmanager.h"
#include "uicore/loglevel.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDataStream>
#include <QIODevice>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSet>

namespace {

// True for a nonzero type with no bits outside 0x73: 0x10 passes, while 0x100, a link, does not.
bool isCounterNode(const TLObject* object)
{
    const unsigned type = unsigned(object->objectType());
    return type != 0 && (type & ~0x73u) == 0;
}

TLSuperDoc* counterActiveSuperDoc()
{
    TLApp* app = TLApp::instance_;
    return app && app->isDocumentReady() ? app->activeDocument() : nullptr;
}

} // namespace

// fromRawData wraps the receiver's buffer without copying, which works because receiveMessage
// finishes decoding before it returns.
TLFeatureCounter::TLFeatureCounter(QObject* parent)
    : QObject(parent),
      receiver_(std::make_unique<zyvutil::InterprocessReceiver>(
          [this](const char* data, qsizetype size) { receiveMessage(QByteArray::fromRawData(data, size)); })),
      documentSource_(counterActiveSuperDoc)
{
}

TLFeatureCounter::~TLFeatureCounter()
{
    // receiver_ is declared before the queue and its mutex and so destroyed after them; stopping
    // it here keeps its callback from reaching members already gone.
    receiver_->stop();
}

bool TLFeatureCounter::start()
{
    if (receiver_->isListening())
        return true;
    if (receiver_->start())
        return true;
    receiver_->stop();
    return false;
}

QString TLFeatureCounter::fullServerName() const
{
    return receiver_->isListening() ? QString::fromUtf8(receiver_->fullServerName()) : QString();
}

bool TLFeatureCounter::receiveMessage(const QByteArray& message)
{
    Report report;
    QDataStream in(message);
    in >> report;
    if (in.status() != QDataStream::Ok)
        return false;
    receiveReport(report);
    return true;
}

void TLFeatureCounter::receiveReport(const Report& report)
{
    QMutexLocker lock(&queueMutex_);
    queued_.append(report);
    if (applyQueued_)
        return;
    applyQueued_ = true;
    QMetaObject::invokeMethod(this, &TLFeatureCounter::applyPending, Qt::QueuedConnection);
}

void TLFeatureCounter::applyPending()
{
    QList<Report> reports;
    {
        // The flag drops in the same locked step as the swap, so a report arriving later queues
        // its own call instead of waiting unnoticed.
        QMutexLocker lock(&queueMutex_);
        reports.swap(queued_);
        applyQueued_ = false;
    }
    if (!reports.isEmpty())
        applyReports(reports);
}

void TLFeatureCounter::updateFeatureCount(const Report& report)
{
    applyReports({report});
}

void TLFeatureCounter::applyReports(const QList<Report>& reports)
{
    DocumentUpdate table;
    bool update = false;
    {
        // Totals keep growing even while updateDocument_ is off. The model call and the signal
        // come after this block, so a slot may call total() without a deadlock.
        QMutexLocker lock(&mutex_);
        for (const Report& report : reports)
            applyReport(report, table);
        update = updateDocument_;
    }
    if (!update)
        return;
    if (TLSuperDoc* doc = superDoc())
        doc->updateFeatureCount(table);
    Q_EMIT documentUpdated();
}

void TLFeatureCounter::applyReport(const Report& report, DocumentUpdate& table)
{
    ++reports_;
    // Baselines taken since the previous report began take effect here. The last shown value goes
    // too, because the smaller re-based number would otherwise be held back below.
    for (auto it = pendingBaselines_.cbegin(); it != pendingBaselines_.cend(); ++it) {
        baselines_.insert(it.key(), it.value());
        lastShown_.remove(it.key());
    }
    pendingBaselines_.clear();

    for (auto it = report.cbegin(); it != report.cend(); ++it) {
        const QByteArray& key = it.key();
        // Words at single spaces, without splitting the key into a list: a report has thousands of keys.
        const qsizetype first = key.indexOf(' ');
        // For "LINK -1 42", first is 4 and second is 7, which gives kind "LINK", sub -1 and id 42.
        const qsizetype second = first < 0 ? -1 : key.indexOf(' ', first + 1);
        const QByteArrayView kind = first < 0 ? QByteArrayView(key) : QByteArrayView(key).first(first);
        // Comes before the two-space check, which a key with a one-word name would fail; 16 is the
        // length of "UnexpectedInput" plus its space.
        if (first >= 0 && kind == "UnexpectedInput") {
            unexpected_[key.mid(16)] += unsigned(it.value());
            continue;
        }
        if (second < 0 || key.indexOf(' ', second + 1) >= 0) {
            if (QZYVLogManager* log = QZYVLogManager::instance())
                log->logMessage(tr("Error in feature counter."), ui::core::LogLevel::kError, QStringLiteral("tl"));
            continue;
        }
        const int sub = QByteArrayView(key).sliced(first + 1, second - first - 1).toInt();
        const unsigned long long id = QByteArrayView(key).sliced(second + 1).toULongLong();
        if (kind == "ITERATION") {
            if (updateDocument_)
                handleIterationUpdate(sub, id, int(it.value()));
            continue;
        }
        if (kind == "LOOPRESET") {
            if (updateDocument_)
                handleLoopReset(sub, id);
            continue;
        }
        // Report values are increments. A total of 100 with baseline 60 shows 40; a baseline above
        // the total, possible after a clear, shows 0 instead of wrapping round.
        unsigned long long& total = totals_[key];
        total += it.value();
        const unsigned long long baseline = baselines_.value(key);
        const unsigned long long shown = total > baseline ? total - baseline : 0;
        // Holds back a number lower than the one last shown, until a re-base or a clear forgets
        // that value.
        auto last = lastShown_.constFind(key);
        if (last != lastShown_.cend() && shown < last.value())
            continue;
        table[sub][id] = shown;
        lastShown_.insert(key, shown);
    }
}

void TLFeatureCounter::handleIterationUpdate(int subDocIndex, unsigned long long loopId, int iteration)
{
    TLSuperDoc* doc = superDoc();
    TLLoopNode* loop = doc ? doc->findLoopNode(subDocIndex, loopId) : nullptr;
    if (!loop)
        return;
    // Going from 0 to 1 just stores the number, while 1 to 2 re-bases first; a repeated or lower
    // number does not re-base.
    if (loop->currentIterationCount() > 0 && loop->currentIterationCount() < iteration)
        resetLoopFeatureCounts(loop);
    loop->setCurrentIterationCount(iteration);
}

void TLFeatureCounter::handleLoopReset(int subDocIndex, unsigned long long loopId)
{
    TLSuperDoc* doc = superDoc();
    if (TLLoopNode* loop = doc ? doc->findLoopNode(subDocIndex, loopId) : nullptr)
        resetLoopFeatureCounts(loop);
}

void TLFeatureCounter::snapshot(const TLObject* object)
{
    const QByteArray key = countKey(object);
    auto it = totals_.constFind(key);
    if (it != totals_.cend())
        pendingBaselines_.insert(key, it.value());
}

// Works on the count tables without locking, since applyReport gets here with mutex_ held.
void TLFeatureCounter::resetLoopFeatureCounts(TLLoopNode* loop)
{
    if (!loop || !perIteration_)
        return;
    // Ports that feed links leaving the loop are passed over in the walk below, so their counts
    // run on across iterations.
    QSet<const TLFeatPort*> excluded;
    for (TLFeatLink* link : loop->incomingOutgoingLinks().leaving)
        if (link->fromPort())
            excluded.insert(link->fromPort());
    for (TLObject* object : loop->containedObjects()) {
        if (isCounterNode(object)) {
            if (auto* node = dynamic_cast<TLNetworkNode*>(object))
                for (TLFeatPort* port : node->outputs())
                    if (!excluded.contains(port))
                        snapshot(port);
        } else if (auto* link = dynamic_cast<TLFeatLink*>(object); link && link->objectType() == 256) {
            // A port may be reached through its node and again through its link; the second
            // snapshot stores the same total.
            snapshot(link);
            if (link->fromPort() && !excluded.contains(link->fromPort()))
                snapshot(link->fromPort());
        }
    }
    const QList<TLFeatureType*> sides[] = {loop->inputFeatureTypes(), loop->outputFeatureTypes()};
    for (const QList<TLFeatureType*>& featureTypes : sides)
        for (TLFeatureType* featureType : featureTypes)
            if (TLFeatPort* port = featureType->port()) {
                snapshot(port);
                for (TLFeatLink* link : port->connectedFeatureLinks(false))
                    snapshot(link);
            }
}

// Type bits choose the word, 0x300 for links and 0xc00 for ports: type 256 with id 42 in the main
// document gives "LINK -1 42".
QByteArray TLFeatureCounter::countKey(const TLObject* object)
{
    if (!object)
        return {};
    const unsigned type = unsigned(object->objectType());
    const char* kind = (type & 0x300) ? "LINK" : (type & 0xc00) ? "PORT" : "UNKNOWN";
    // The index is the position in subDocuments(), so the third sub-document gives 2; a change in
    // that order would part objects from totals already kept.
    int sub = -1;
    if (TLDoc* doc = object->document(); doc && doc->parent()) {
        const QList<TLSubDoc*> subs = doc->parent()->subDocuments();
        for (qsizetype i = 0; i < subs.size(); ++i)
            if (subs.at(i) == doc)
                sub = int(i);
    }
    return QByteArray(kind) + ' ' + QByteArray::number(sub) + ' ' + QByteArray::number(quint64(object->id()));
}

void TLFeatureCounter::clearAll()
{
    QMutexLocker lock(&mutex_);
    totals_.clear();
    baselines_.clear();
    pendingBaselines_.clear();
    lastShown_.clear();
    unexpected_.clear();
    reports_ = 0;
}

void TLFeatureCounter::clearAllLoopIterationCounts()
{
    TLSuperDoc* doc = superDoc();
    if (!doc)
        return;
    QList<TLDoc*> docs;
    if (TLDoc* primary = doc->primaryDocument())
        docs.append(primary);
    for (TLSubDoc* sub : doc->subDocuments())
        docs.append(sub);
    // With the count at 0, a loop's next "ITERATION" entry stores its number without re-basing.
    for (TLDoc* d : std::as_const(docs))
        for (TLLoopNode* loop : d->loopNodes())
            loop->setCurrentIterationCount(0);
}

void TLFeatureCounter::clearCounts(const QList<TLObject*>& objects)
{
    QMutexLocker lock(&mutex_);
    for (const TLObject* object : objects)
        clearCountUnlocked(object);
}

void TLFeatureCounter::clearCount(const TLObject* object)
{
    QMutexLocker lock(&mutex_);
    clearCountUnlocked(object);
}

// The caller holds mutex_; the recursion over a node's ports would deadlock if it went through
// clearCount.
void TLFeatureCounter::clearCountUnlocked(const TLObject* object)
{
    if (!object)
        return;
    if (isCounterNode(object)) {
        if (auto* node = dynamic_cast<const TLNetworkNode*>(object))
            for (TLFeatPort* port : node->outputs())
                clearCountUnlocked(port);
        return;
    }
    const QByteArray key = countKey(object);
    auto it = totals_.find(key);
    // The key stays with total 0, so isEmpty() still returns false.
    if (it != totals_.end())
        it.value() = 0;
    // A baseline of 60 left in place would show a new total of 5 as 0, and a last shown 40 would
    // hold the 5 back.
    baselines_.remove(key);
    lastShown_.remove(key);
}

void TLFeatureCounter::setUpdateDocument(bool update)
{
    QMutexLocker lock(&mutex_);
    updateDocument_ = update;
}

bool TLFeatureCounter::updateDocument() const
{
    QMutexLocker lock(&mutex_);
    return updateDocument_;
}

void TLFeatureCounter::setPerIterationCounts(bool perIteration)
{
    QMutexLocker lock(&mutex_);
    // Without baselines, the next reports show the full running totals.
    if (perIteration_ && !perIteration) {
        baselines_.clear();
        pendingBaselines_.clear();
        lastShown_.clear();
    }
    perIteration_ = perIteration;
}

bool TLFeatureCounter::perIterationCounts() const
{
    QMutexLocker lock(&mutex_);
    return perIteration_;
}

// The running total without the baseline taken off, so it can exceed the number on the canvas; 0
// for an unknown key.
unsigned long long TLFeatureCounter::total(const QByteArray& key) const
{
    QMutexLocker lock(&mutex_);
    return totals_.value(key);
}

QHash<QString, qint64> TLFeatureCounter::unexpectedInput() const
{
    QMutexLocker lock(&mutex_);
    QHash<QString, qint64> result;
    for (auto it = unexpected_.cbegin(); it != unexpected_.cend(); ++it)
        result.insert(QString::fromUtf8(it.key()), qint64(it.value()));
    return result;
}

int TLFeatureCounter::reportCount() const
{
    QMutexLocker lock(&mutex_);
    return reports_;
}

bool TLFeatureCounter::isEmpty() const
{
    QMutexLocker lock(&mutex_);
    return totals_.isEmpty() && unexpected_.isEmpty();
}

// Takes no lock: superDoc() calls the function on the thread that applies reports, so replace it
// there.
void TLFeatureCounter::setDocumentSource(std::function<TLSuperDoc*()> source)
{
    documentSource_ = std::move(source);
}

// Asks the source afresh on each call, at times with mutex_ held, so the source must not call a
// method that locks it.
TLSuperDoc* TLFeatureCounter::superDoc() const
{
    return documentSource_ ? documentSource_() : nullptr;
}

#include "moc_tlfeaturecounter.cpp"
