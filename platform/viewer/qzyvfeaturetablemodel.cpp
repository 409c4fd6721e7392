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

} // namespace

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
    lineStarts_.clear();
    columns_.clear();
    error_.clear();
    parsedRows_ = 0;
    if (mapped_)
        file_.unmap(const_cast<uchar*>(mapped_));
    mapped_ = nullptr;
    file_.close();
    path_ = path;
    file_.setFileName(path);
    size_ = 0;
    bool opened = file_.open(QIODevice::ReadOnly);
    if (!opened) {
        error_ = QStringLiteral("%1: %2").arg(path, file_.errorString());
    } else if (file_.size() > 0) {
        size_ = file_.size();
        mapped_ = file_.map(0, size_);
        if (!mapped_) {
            error_ = QStringLiteral("%1: %2").arg(path, file_.errorString());
            opened = false;
        }
    }
    if (opened && mapped_) {
        bool schemaSeen = false;
        qint64 begin = 0;
        int lineNumber = 0;
        while (begin < size_) {
            ++lineNumber;
            const void* newline = std::memchr(mapped_ + begin, '\n', size_t(size_ - begin));
            const qint64 end = newline ? static_cast<const uchar*>(newline) - mapped_ : size_;
            const QByteArray line = featureLine(mapped_, begin, end);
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
                    lineStarts_.append(begin);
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
    return parent.isValid() ? 0 : int(lineStarts_.size());
}

int QZYVFeatureTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || path_.isEmpty() ? 0 : int(columns_.size()) + 1;
}

const QStringList* QZYVFeatureTableModel::rowValues(int row) const
{
    if (QStringList* cached = cache_.object(row))
        return cached;
    const qint64 begin = lineStarts_.at(row);
    const void* newline = std::memchr(mapped_ + begin, '\n', size_t(size_ - begin));
    const qint64 end = newline ? static_cast<const uchar*>(newline) - mapped_ : size_;
    const QJsonObject feature = QJsonDocument::fromJson(featureLine(mapped_, begin, end)).object();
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
