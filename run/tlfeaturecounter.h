// The feature counts of the running translation: how many features passed each link and port, the
// iteration each loop is in, and the features that matched no reader feature type.
//
// The engine sends count reports (a QHash<QByteArray, quint64> in Qt's data-stream format) to the
// counter's own local channel (start, fullServerName). Count keys are "LINK <sub> <id>" and
// "PORT <sub> <id>" with the sub-document index (-1: the main document) and the object id; "ITERATION
// <sub> <loop>" and "LOOPRESET <sub> <loop>" follow loops, "UnexpectedInput <name>" counts unexpected
// input. The counter keeps running totals and re-bases the counts inside a loop when it enters a new
// iteration, so that the canvas shows per-iteration numbers.
//
// Reports arrive on the receiver's thread, but the workspace model belongs to the GUI thread: the
// receiver only queues the decoded report, and one queued call on the counter's thread applies every
// report waiting by then, in order, and hands the model one table. So the model is never touched from
// another thread, and a storm of reports costs no more model updates than there were reports.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zyvutil {
class InterprocessReceiver;
}

class TLLoopNode;
class TLObject;
class TLSuperDoc;

class TLFeatureCounter : public QObject
{
    Q_OBJECT

public:
    using Report = QHash<QByteArray, unsigned long long>;
    // Sub-document index -> (object id -> count to show).
    using DocumentUpdate = QHash<int, QHash<unsigned long long, unsigned long long>>;

    explicit TLFeatureCounter(QObject* parent = nullptr);
    ~TLFeatureCounter() override;

    // Opens the count channel (again); false when it cannot be opened: the run then goes without counts.
    bool start();
    // The channel's name for the engine; empty while it is not open.
    QString fullServerName() const;

    // Applies one report now (on the counter's thread).
    void updateFeatureCount(const Report& report);
    // Takes one report from any thread: it is applied on the counter's thread, together with every
    // report that arrives while the call is waiting.
    void receiveReport(const Report& report);
    // Decodes one message of the channel and passes it to receiveReport; false for a message that is
    // not a count report.
    bool receiveMessage(const QByteArray& message);

    // Empties totals, baselines and unexpected input.
    void clearAll();
    // Sets the iteration count of every loop of the active workspace's documents to 0.
    void clearAllLoopIterationCounts();
    void clearCounts(const QList<TLObject*>& objects);
    // A node clears the counts of its output ports; any other object its own (its total drops to 0).
    void clearCount(const TLObject* object);
    // Whether reports change the workspace (off once the user stopped the run).
    void setUpdateDocument(bool update);
    bool updateDocument() const;
    // Whether loops re-base the counts inside them at every new iteration.
    void setPerIterationCounts(bool perIteration);
    bool perIterationCounts() const;

    // Takes baselines for every count inside the loop; they apply from the next report on.
    void resetLoopFeatureCounts(TLLoopNode* loop);
    // The "ITERATION" and "LOOPRESET" entries of a report, without taking the lock.
    void handleIterationUpdate(int subDocIndex, unsigned long long loopId, int iteration);
    void handleLoopReset(int subDocIndex, unsigned long long loopId);

    // The key of an object's counts ("LINK -1 42"); empty for an object outside any workspace.
    static QByteArray countKey(const TLObject* object);

    unsigned long long total(const QByteArray& key) const;
    // Features of unexpected feature types per "<reader>::<feature type>".
    QHash<QString, qint64> unexpectedInput() const;
    // Reports received since the last clearAll.
    int reportCount() const;
    bool isEmpty() const;

    // The workspace the counts go to; by default the application's active one.
    void setDocumentSource(std::function<TLSuperDoc*()> source);

Q_SIGNALS:
    // The workspace received the counts of one or more reports.
    void documentUpdated();

private:
    void applyPending();
    // Applies the reports in order under one lock and hands the workspace one table.
    void applyReports(const QList<Report>& reports);
    // Steps of one report under the lock; entries for the workspace go to `table`.
    void applyReport(const Report& report, DocumentUpdate& table);
    TLSuperDoc* superDoc() const;
    void snapshot(const TLObject* object);
    void clearCountUnlocked(const TLObject* object);

    std::unique_ptr<zyvutil::InterprocessReceiver> receiver_;
    QHash<QByteArray, unsigned long long> totals_;
    QHash<QByteArray, unsigned long long> baselines_;
    QHash<QByteArray, unsigned long long> pendingBaselines_;
    QHash<QByteArray, unsigned long long> lastShown_;
    QHash<QByteArray, unsigned int> unexpected_;
    bool updateDocument_ = true;
    bool perIteration_ = true;
    int reports_ = 0;
    mutable QMutex mutex_;

    // Reports waiting for the counter's thread, and whether a call to apply them is queued.
    QMutex queueMutex_;
    QList<Report> queued_;
    bool applyQueued_ = false;

    std::function<TLSuperDoc*()> documentSource_;
};
