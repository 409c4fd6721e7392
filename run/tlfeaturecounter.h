// The feature counts of the running translation: features per link and per port, as the engine
// reports them. Counts arrive on the receiver's thread; every access takes the counter's mutex.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

class TLFeatureCounter
{
public:
    void setLinkCount(const QString& linkId, qint64 count);
    qint64 linkCount(const QString& linkId) const;
    void setPortCount(const QString& portId, qint64 count);
    qint64 portCount(const QString& portId) const;
    bool isEmpty() const;
    // Clears every table.
    void clearAll();

private:
    mutable QMutex mutex_;
    QHash<QString, qint64> links_;
    QHash<QString, qint64> ports_;
};
