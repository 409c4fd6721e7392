#include "run/tlfeaturecounter.h"

void TLFeatureCounter::setLinkCount(const QString& linkId, qint64 count)
{
    QMutexLocker lock(&mutex_);
    links_.insert(linkId, count);
}

qint64 TLFeatureCounter::linkCount(const QString& linkId) const
{
    QMutexLocker lock(&mutex_);
    return links_.value(linkId);
}

void TLFeatureCounter::setPortCount(const QString& portId, qint64 count)
{
    QMutexLocker lock(&mutex_);
    ports_.insert(portId, count);
}

qint64 TLFeatureCounter::portCount(const QString& portId) const
{
    QMutexLocker lock(&mutex_);
    return ports_.value(portId);
}

bool TLFeatureCounter::isEmpty() const
{
    QMutexLocker lock(&mutex_);
    return links_.isEmpty() && ports_.isEmpty();
}

void TLFeatureCounter::clearAll()
{
    QMutexLocker lock(&mutex_);
    links_.clear();
    ports_.clear();
}
