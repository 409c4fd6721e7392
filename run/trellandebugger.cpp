#include "run/trellandebugger.h"

#include "document/qzyvstringarray.h"
#include "ipc/zyvcommclient.h"
#include "log/zyvnotbuilt.h"

TrellanDebugger::TrellanDebugger(std::unique_ptr<ZYVCommClient> connection) : connection_(std::move(connection)) { }

TrellanDebugger::~TrellanDebugger() = default;

int TrellanDebugger::port() const
{
    ZYV_NOT_BUILT("TrellanDebugger: the server a run with breakpoints reports its paused features to");
    return 0;
}

void TrellanDebugger::setHitCount(const QString& breakpointId, int count)
{
    hitCounts_.insert(breakpointId, count);
}

void TrellanDebugger::setFeatureRequest(const QString& breakpointId, const QString& feature, const QString& text,
                                        const QString& coordSysDef, const QStringList& coordSysParameters)
{
    breakpointId_ = breakpointId;
    feature_ = feature;
    requestText_ = text;
    coordSysDef_ = coordSysDef;
    coordSysParameters_ = coordSysParameters;
}

QString TrellanDebugger::coordSysDef(QStringList* parameters) const
{
    if (parameters)
        *parameters = coordSysParameters_;
    return coordSysDef_;
}

void TrellanDebugger::clearHitcountCache()
{
    hitCounts_.clear();
}

void TrellanDebugger::onTranslationDone()
{
    if (!connection_)
        return;
    const QString report = connection_->performRequest(QStringLiteral("HITCOUNT_REPORT"), QZYVStringArray());
    QHash<QString, int> counts;
    bool wellFormed = true;
    for (const QString& line : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        bool ok = false;
        const int count = fields.size() == 2 ? fields.at(1).toInt(&ok) : 0;
        if (!ok) {
            wellFormed = false; // a failure text, not a report: the cached counts stay
            break;
        }
        counts.insert(fields.at(0), count);
    }
    if (wellFormed)
        hitCounts_ = counts;
    connection_.reset();
}
