// One JSON file of the catalogue, read with enough of its text kept to tell the line of a problem:
// syntax errors come with their line, and a problem with a value is placed on the first line that
// holds that value.
#pragma once

#include "cataloguereaderror.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CatalogueJsonFile
{
public:
    static constexpr qint64 kMaxFileSize = 16ll * 1024 * 1024;

    // Reads and parses; on failure error() describes it (file, line, message).
    bool load(const QString& path);
    // Parses contents already read (path is only recorded).
    bool parse(const QByteArray& contents, const QString& path);

    const QString& path() const { return path_; }
    const QJsonDocument& document() const { return document_; }
    const CatalogueReadError& error() const { return error_; }

    // The line (1-based) of the first occurrence of a JSON string value or key, searching from line
    // `from`; -1 when the text does not hold it.
    int lineOfString(const QString& value, int from = 1) const;
    // The line of the first occurrence of "key": after line `from`; -1 when absent.
    int lineOfKey(const QString& key, int from = 1) const;
    // The line of a byte offset.
    int lineOfOffset(qsizetype offset) const;
    // The line of the first occurrence of a text as written in the file; -1 when absent.
    int lineOfText(const QString& text, int from = 1) const { return lineOfText(text.toUtf8(), from); }

    // A JSON list of texts as a string list; nothing when the value is not a list or holds a non-text.
    static std::optional<QStringList> textList(const QJsonValue& value);

private:
    int lineOfText(const QByteArray& needle, int from) const;

    QString path_;
    QByteArray contents_;
    std::vector<qsizetype> lineStarts_{0}; // offset of the first byte of each line
    QJsonDocument document_;
    CatalogueReadError error_;
};
