#include "cataloguejsonfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>

bool CatalogueJsonFile::load(const QString& path)
{
    path_ = path;
    error_ = CatalogueReadError{path, QString(), -1, {}};
    const QFileInfo info(path);
    if (info.size() > kMaxFileSize) {
        error_.messages.append(QStringLiteral("File is larger than %1 bytes").arg(kMaxFileSize));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_.messages.append(QStringLiteral("Cannot read file: %1").arg(file.errorString()));
        return false;
    }
    // What the file holds, and never more than a byte past the limit, so that a larger file is still refused:
    // asking for the limit itself would reserve 16 MiB for every file of the catalogue.
    return parse(file.read(std::min(file.size(), kMaxFileSize) + 1), path);
}

bool CatalogueJsonFile::parse(const QByteArray& contents, const QString& path)
{
    path_ = path;
    contents_ = contents;
    // Where each line starts, once: finding the line of an offset, or the start of a line, is then a
    // lookup rather than a scan of the text before it.
    lineStarts_.assign(1, 0);
    for (qsizetype at = contents_.indexOf('\n'); at >= 0; at = contents_.indexOf('\n', at + 1))
        lineStarts_.push_back(at + 1);
    error_ = CatalogueReadError{path, QString(), -1, {}};
    if (contents.size() > kMaxFileSize) {
        error_.messages.append(QStringLiteral("File is larger than %1 bytes").arg(kMaxFileSize));
        return false;
    }
    QJsonParseError parseError;
    document_ = QJsonDocument::fromJson(contents, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error_.line = lineOfOffset(parseError.offset);
        error_.messages.append(QStringLiteral("JSON syntax error: %1").arg(parseError.errorString()));
        return false;
    }
    if (!document_.isObject()) {
        error_.line = 1;
        error_.messages.append(QStringLiteral("The file must hold a JSON object"));
        return false;
    }
    return true;
}

int CatalogueJsonFile::lineOfOffset(qsizetype offset) const
{
    if (offset < 0)
        return -1;
    offset = qMin(offset, contents_.size());
    // The number of line starts at or before the offset.
    return int(std::upper_bound(lineStarts_.cbegin(), lineStarts_.cend(), offset) - lineStarts_.cbegin());
}

int CatalogueJsonFile::lineOfText(const QByteArray& needle, int from) const
{
    if (needle.isEmpty())
        return -1;
    if (from < 1)
        from = 1;
    if (std::size_t(from) > lineStarts_.size())
        return -1;
    const qsizetype start = lineStarts_[std::size_t(from) - 1];
    const qsizetype at = contents_.indexOf(needle, start);
    return at < 0 ? -1 : lineOfOffset(at);
}

int CatalogueJsonFile::lineOfString(const QString& value, int from) const
{
    // The value as it is written in JSON, quotes included.
    QByteArray encoded = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    encoded = encoded.mid(1, encoded.size() - 2);
    int line = lineOfText(encoded, from);
    if (line < 0) // the writer of the file may have escaped differently; try the raw UTF-8
        line = lineOfText('"' + value.toUtf8() + '"', from);
    return line;
}

int CatalogueJsonFile::lineOfKey(const QString& key, int from) const
{
    return lineOfText('"' + key.toUtf8() + "\":", from) > 0 ? lineOfText('"' + key.toUtf8() + "\":", from)
                                                            : lineOfText('"' + key.toUtf8() + "\" :", from);
}

std::optional<QStringList> CatalogueJsonFile::textList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}
