#include "viewer/qzyvfeaturetablemodel.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {

constexpr int kCachedRows = 2048;

// The line [begin, end) without trailing white space.
QByteArray featureLine(const uchar* data, qint64 begin, qint64 end)
{
    while (end > begin && (data[end - 1] == '\r' || data[end - 1] == ' ' || data[end - 1] == '\t'))
        --end;
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data + begin), qsizetype(end - begin));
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

struct QZYVFeatureTableModel::Store
{
    QFile file;
    const uchar* mapped = nullptr;
    qint64 size = 0;
    QVector<qint64> lineStarts; // per row: offset of its feature line

    ~Store()
    {
        if (mapped)
            file.unmap(const_cast<uchar*>(mapped));
    }
    QByteArray line(int row) const
    {
        const qint64 begin = lineStarts.at(row);
        const void* newline = std::memchr(mapped + begin, '\n', size_t(size - begin));
        const qint64 end = newline ? static_cast<const uchar*>(newline) - mapped : size;
        return featureLine(mapped, begin, end);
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
    store.file.setFileName(path);
    bool opened = store.file.open(QIODevice::ReadOnly);
    if (!opened) {
        error_ = QStringLiteral("%1: %2").arg(path, store.file.errorString());
    } else if (store.file.size() > 0) {
        store.size = store.file.size();
        store.mapped = store.file.map(0, store.size);
        if (!store.mapped) {
            error_ = QStringLiteral("%1: %2").arg(path, store.file.errorString());
            opened = false;
        }
    }
    const uchar* mapped = store.mapped;
    const qint64 size = store.size;
    if (opened && mapped) {
        bool schemaSeen = false;
        qint64 begin = 0;
        int lineNumber = 0;
        while (begin < size) {
            ++lineNumber;
            const void* newline = std::memchr(mapped + begin, '\n', size_t(size - begin));
            const qint64 end = newline ? static_cast<const uchar*>(newline) - mapped : size;
            const QByteArray line = featureLine(mapped, begin, end);
            if (!line.isEmpty()) {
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
                    store.lineStarts.append(begin);
                }
                if (!reason.isEmpty()) {
                    error_ = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNumber).arg(reason);
                    break;
                }
            }
            begin = end + 1;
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

std::function<QString(int)> QZYVFeatureTableModel::geometryReader() const
{
    std::shared_ptr<const Store> store = store_;
    return [store](int row) -> QString {
        if (!store || row < 0 || row >= store->lineStarts.size())
            return QString();
        return lineGeometry(store->line(row));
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
