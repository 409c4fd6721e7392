#include "engine/zyvkdqreader.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvjsontext.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

namespace {

constexpr qint64 kKdqPieceBytes = qint64(1) << 20;

} // namespace

ZYVKdqReader::ZYVKdqReader(const QString& path) : path_(path), file_(std::make_unique<QFile>(path))
{
    ZYVDatasetIO::openForReading(*file_, path);
}

ZYVKdqReader::ZYVKdqReader(QByteArray text, const QString& source) : path_(source), buffer_(std::move(text)), ended_(true) { }

bool ZYVKdqReader::nextLine(QByteArray& line)
{
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', pos_);
        if (end >= 0) {
            line = buffer_.mid(pos_, end - pos_);
            pos_ = end + 1;
            return true;
        }
        if (ended_) {
            if (pos_ >= buffer_.size())
                return false;
            line = buffer_.mid(pos_);
            pos_ = buffer_.size();
            return true;
        }
        // A line longer than a piece is read with larger pieces.
        buffer_.remove(0, pos_);
        pos_ = 0;
        const QByteArray more = file_->read(std::max(kKdqPieceBytes, qint64(buffer_.size())));
        if (more.isEmpty() && file_->error() != QFileDevice::NoError)
            throw ZYVEngineError(path_, 0, QStringLiteral("cannot be read: %1").arg(file_->errorString()));
        ended_ = more.isEmpty() || file_->atEnd();
        buffer_.append(more);
    }
}

bool ZYVKdqReader::read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes)
{
    qsizetype n = 0;
    qsizetype bytes = 0;
    QByteArray text;
    while (n < maxFeatures && bytes < maxBytes && nextLine(text)) {
        ++line_;
        if (line_ == 1 && text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            throw ZYVEngineError(path_, line_,
                                 parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                              : QStringLiteral("not a JSON object"));
        const QJsonObject o = doc.object();
        if (o.contains(QLatin1String("featureType"))) {
            featureType_ = o.value(QLatin1String("featureType")).toString();
            order_.clear();
            for (const QJsonValue& a : o.value(QLatin1String("attributes")).toArray())
                order_.append(a.toObject().value(QLatin1String("name")).toString());
            haveSchema_ = true;
            continue;
        }
        if (!haveSchema_)
            throw ZYVEngineError(path_, line_, QStringLiteral("a feature comes before the schema line"));
        ZYVFeature f;
        f.featureType = featureType_;
        const QJsonObject attrs = o.value(QLatin1String("attributes")).toObject();
        for (const QString& name : std::as_const(order_)) {
            const auto it = attrs.constFind(name);
            if (it != attrs.constEnd())
                f.set(name, ZYVJsonText::valueText(it.value()));
        }
        for (auto it = attrs.constBegin(); it != attrs.constEnd(); ++it)
            if (order_.isEmpty() || !f.has(it.key()))
                f.set(it.key(), ZYVJsonText::valueText(it.value()));
        f.geometry = o.value(QLatin1String("geometry")).toString().toUtf8();
        // Features with the same names share one list of them.
        if (f.names == lastNames_)
            f.names = lastNames_;
        else
            lastNames_ = f.names;
        bytes += f.bytes();
        out.append(std::move(f));
        ++n;
    }
    if (n == 0 && !haveSchema_)
        throw ZYVEngineError(path_, 1, QStringLiteral("the feature store has no schema line"));
    return n > 0;
}
