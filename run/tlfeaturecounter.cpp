#include "run/tlfeaturecounter.h"

#include "ipc/interprocessreceiver.h"

#include <QDataStream>
#include <QIODevice>

#include <limits>

TLFeatureCounter::TLFeatureCounter() = default;

TLFeatureCounter::~TLFeatureCounter()
{
    if (receiver_)
        receiver_->stop();
}

bool TLFeatureCounter::start()
{
    if (!receiver_)
        receiver_ = std::make_unique<zyvutil::InterprocessReceiver>(
            [this](const char* data, qsizetype size) { addReport(QByteArray::fromRawData(data, size)); });
    if (receiver_->isListening())
        return true;
    return receiver_->start();
}

QString TLFeatureCounter::fullServerName() const
{
    return receiver_ && receiver_->isListening() ? QString::fromUtf8(receiver_->fullServerName()) : QString();
}

bool TLFeatureCounter::addReport(const QByteArray& message)
{
    QHash<QByteArray, quint64> counts;
    QDataStream in(message);
    in >> counts;
    if (in.status() != QDataStream::Ok)
        return false;
    QMutexLocker lock(&mutex_);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QByteArray& key = it.key();
        const qint64 n = qint64(qMin<quint64>(it.value(), quint64(std::numeric_limits<qint64>::max())));
        if (key.startsWith("LINK "))
            links_[QString::fromUtf8(key.mid(5))] += n;
        else if (key.startsWith("PORT "))
            ports_[QString::fromUtf8(key.mid(5))] += n;
        else if (key.startsWith("UnexpectedInput "))
            unexpected_[QString::fromUtf8(key.mid(16))] += n;
    }
    ++reports_;
    return true;
}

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

QHash<QString, qint64> TLFeatureCounter::unexpectedInput() const
{
    QMutexLocker lock(&mutex_);
    return unexpected_;
}

qint64 TLFeatureCounter::totalLinkFeatures() const
{
    QMutexLocker lock(&mutex_);
    qint64 total = 0;
    for (qint64 n : links_)
        total += n;
    return total;
}

int TLFeatureCounter::reportCount() const
{
    QMutexLocker lock(&mutex_);
    return reports_;
}

bool TLFeatureCounter::isEmpty() const
{
    QMutexLocker lock(&mutex_);
    return links_.isEmpty() && ports_.isEmpty() && unexpected_.isEmpty();
}

void TLFeatureCounter::clearAll()
{
    QMutexLocker lock(&mutex_);
    links_.clear();
    ports_.clear();
    unexpected_.clear();
    loopIterations_.clear();
    reports_ = 0;
}

void TLFeatureCounter::clearAllLoopIterationCounts()
{
    QMutexLocker lock(&mutex_);
    loopIterations_.clear();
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
