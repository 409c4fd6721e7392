#include "viewer/qzyvfeaturetablemodel.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int kCachedRows = 2048;

constexpr qint64 kScanBlock = 1 << 20;

// The line [begin, end) of data without trailing white space, sharing data's bytes.
QByteArray featureLine(const char* data, qsizetype begin, qsizetype end)
{
    while (end > begin && (data[end - 1] == '\r' || data[end - 1] == ' ' || data[end - 1] == '\t'))
        --end;
    return QByteArray::fromRawData(data + begin, end - begin);
}

// The store's own writer puts "featureType" first in a schema line and "attributes" first in a feature
// line; any other line is parsed to tell.
bool isSchemaLine(const QByteArray& line)
{
    if (line.startsWith("{\"featureType\""))
        return true;
    if (line.startsWith("{\"attributes\""))
        return false;
    return QJsonDocument::fromJson(line).object().contains(QLatin1String("featureType"));
}

// Whether [begin, end) is the inside of a JSON string that needs no unescaping.
bool plainJsonString(const char* begin, const char* end)
{
    for (const char* c = begin; c < end; ++c)
        if (*c == '\\' || *c == '"' || uchar(*c) < 0x20)
            return false;
    return true;
}

// The geometry of a feature line. The store's writer puts the geometry last, after the attributes
// object, so the text is read straight from there; a line of another shape is parsed whole.
QString lineGeometry(const QByteArray& line)
{
    static const QByteArray key = QByteArrayLiteral("},\"geometry\":\"");
    const qsizetype at = line.lastIndexOf(key);
    if (line.startsWith("{\"attributes\":") && at > 0 && line.endsWith("\"}")) {
        const char* begin = line.constData() + at + key.size();
        const char* end = line.constData() + line.size() - 2;
        if (begin <= end && plainJsonString(begin, end))
            return QString::fromUtf8(begin, end - begin);
    }
    return QJsonDocument::fromJson(line).object().value(QStringLiteral("geometry")).toString();
}

} // namespace

// The store is read, never mapped: a file that another program shortens while it is shown gives short
// reads (rows without values), not a crash.
struct QZYVFeatureTableModel::Store
{
    QString path;
    QVector<qint64> lineStarts; // per row: where its feature line starts
    QVector<qint64> lineEnds; // and where it ends, trailing white space left out
    mutable QFile file; // the GUI thread's handle for the table's rows

    QByteArray line(int row) const
    {
        if (!file.isOpen() || !file.seek(lineStarts.at(row)))
            return QByteArray();
        return file.read(lineEnds.at(row) - lineStarts.at(row));
    }
    // Rows [first, first + count) read in one go with a handle of their own: safe on any thread.
    QList<QByteArray> lines(int first, int count) const
    {
        QList<QByteArray> result;
        count = std::min(count, int(lineStarts.size()) - first);
        if (first < 0 || count <= 0)
            return result;
        QFile own(path);
        const qint64 base = lineStarts.at(first);
        QByteArray block;
        if (own.open(QIODevice::ReadOnly) && own.seek(base))
            block = own.read(lineEnds.at(first + count - 1) - base);
        result.reserve(count);
        for (int row = first; row < first + count; ++row) {
            const qint64 begin = lineStarts.at(row) - base;
            const qint64 end = std::min<qint64>(lineEnds.at(row) - base, block.size());
            result.append(begin < end ? block.mid(begin, end - begin) : QByteArray());
        }
        return result;
    }
};

QZYVFeatureTableModel::QZYVFeatureTableModel(QObject* parent)
    : QAbstractTableModel(parent),
      cache_(kCachedRows)
{
}

QZYVFeatureTableModel::~QZYVFeatureTableModel() = default;

bool QZYVFeatureTableModel::open(const QString& path)
{
    beginResetModel();
    cache_.clear();
    columns_.clear();
    error_.clear();
    parsedRows_ = 0;
    path_ = path;
    // Readers still holding the old store keep it until they are done.
    store_ = std::make_shared<Store>();
    Store& store = *store_;
    store.path = path;
    store.file.setFileName(path);
    const bool opened = store.file.open(QIODevice::ReadOnly);
    if (!opened) {
        error_ = QStringLiteral("%1: %2").arg(path, store.file.errorString());
        endResetModel();
        return false;
    }
    // One pass over the file in blocks, line by line.
    bool schemaSeen = false;
    int lineNumber = 0;
    qint64 blockStart = 0; // file offset of pending's first byte
    QByteArray pending;
    bool stop = false;
    const auto takeLine = [&](qsizetype begin, qsizetype end) {
        ++lineNumber;
        const QByteArray line = featureLine(pending.constData(), begin, end);
        if (line.isEmpty())
            return;
        QString reason;
        if (!line.startsWith('{') || !line.endsWith('}')) {
            reason = QStringLiteral("not a JSON object");
        } else if (isSchemaLine(line)) {
            const QJsonObject schema = QJsonDocument::fromJson(line).object();
            if (schema.isEmpty()) {
                reason = QStringLiteral("unreadable schema line");
            } else {
                schemaSeen = true;
                for (const QJsonValue& attribute : schema.value(QStringLiteral("attributes")).toArray()) {
                    const QString name = attribute.toObject().value(QStringLiteral("name")).toString();
                    if (!name.isEmpty() && !columns_.contains(name))
                        columns_.append(name);
                }
            }
        } else if (!schemaSeen) {
            reason = QStringLiteral("a feature before the first schema line");
        } else {
            store.lineStarts.append(blockStart + begin);
            store.lineEnds.append(blockStart + begin + line.size());
        }
        if (!reason.isEmpty()) {
            error_ = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNumber).arg(reason);
            stop = true;
        }
    };
    QFile scan(path);
    if (scan.open(QIODevice::ReadOnly)) {
        while (!stop) {
            const QByteArray block = scan.read(kScanBlock);
            const bool last = block.isEmpty();
            pending += block;
            qsizetype begin = 0;
            while (!stop) {
                const qsizetype newline = pending.indexOf('\n', begin);
                if (newline < 0)
                    break;
                takeLine(begin, newline);
                begin = newline + 1;
            }
            if (last) {
                if (!stop && begin < pending.size())
                    takeLine(begin, pending.size());
                break;
            }
            blockStart += begin;
            pending.remove(0, begin);
        }
    }
    endResetModel();
    return opened;
}

int QZYVFeatureTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !store_ ? 0 : int(store_->lineStarts.size());
}

int QZYVFeatureTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || path_.isEmpty() ? 0 : int(columns_.size()) + 1;
}

const QStringList* QZYVFeatureTableModel::rowValues(int row) const
{
    if (QStringList* cached = cache_.object(row))
        return cached;
    const QJsonObject feature = QJsonDocument::fromJson(store_->line(row)).object();
    const QJsonObject attributes = feature.value(QStringLiteral("attributes")).toObject();
    auto* values = new QStringList;
    values->reserve(columns_.size() + 1);
    for (const QString& column : columns_)
        values->append(attributes.value(column).toVariant().toString());
    values->append(feature.value(QStringLiteral("geometry")).toString());
    ++parsedRows_;
    cache_.insert(row, values);
    return values;
}

std::function<QStringList(int, int)> QZYVFeatureTableModel::geometryReader() const
{
    std::shared_ptr<const Store> store = store_;
    return [store](int first, int count) -> QStringList {
        QStringList geometries;
        if (!store)
            return geometries;
        const QList<QByteArray> lines = store->lines(first, count);
        geometries.reserve(lines.size());
        for (const QByteArray& line : lines)
            geometries.append(line.isEmpty() ? QString() : lineGeometry(line));
        return geometries;
    };
}

QVariant QZYVFeatureTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return rowValues(index.row())->value(index.column());
}

QVariant QZYVFeatureTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == columns_.size())
        return QStringLiteral("geometry");
    return columns_.value(section);
}

#include "moc_qzyvfeaturetablemodel.cpp"
