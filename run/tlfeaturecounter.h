// The feature counts of the running translation: features per link and per port, as the engine
// reports them. The counter listens on a local channel of its own (start, fullServerName) for the
// engine's count reports (a QHash<QByteArray, quint64> of the counts since the previous report, keys
// "LINK <sub> <id>", "PORT <sub> <id>" and "UnexpectedInput <keyword>::<feature type>"); it adds them up
// per key and counts the reports. Reports arrive on the receiver's thread; every access takes the
// counter's mutex. Whether received counts go into the document is a flag of its own.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

namespace zyvutil {
class InterprocessReceiver;
}

class TLFeatureCounter
{
public:
    TLFeatureCounter();
    ~TLFeatureCounter();
    TLFeatureCounter(const TLFeatureCounter&) = delete;
    TLFeatureCounter& operator=(const TLFeatureCounter&) = delete;

    // Opens the count channel (again); false when it cannot be opened: the run then goes without counts.
    bool start();
    // The channel's name for the engine; empty while it is not open.
    QString fullServerName() const;
    // Adds one report (the engine's message body); false for a message that is not a count report.
    bool addReport(const QByteArray& message);

    void setLinkCount(const QString& linkId, qint64 count);
    qint64 linkCount(const QString& linkId) const;
    void setPortCount(const QString& portId, qint64 count);
    qint64 portCount(const QString& portId) const;
    // Features of unexpected feature types per "<keyword>::<feature type>".
    QHash<QString, qint64> unexpectedInput() const;
    // The sum of the counts of every link (the run's feature total through links).
    qint64 totalLinkFeatures() const;
    int reportCount() const;
    bool isEmpty() const;
    // Clears every table.
    void clearAll();
    void clearAllLoopIterationCounts();
    // Whether received counts are written into the document.
    void setUpdateDocument(bool update);
    bool updateDocument() const;

private:
    mutable QMutex mutex_;
    QHash<QString, qint64> links_;
    QHash<QString, qint64> ports_;
    QHash<QString, qint64> unexpected_;
    QHash<QString, qint64> loopIterations_;
    int reports_ = 0;
    bool updateDocument_ = true;
    std::unique_ptr<zyvutil::InterprocessReceiver> receiver_;
};
