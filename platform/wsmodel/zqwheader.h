// The head of a workspace or clip text: the magic line "ZQW0001" and the header tags that follow it
// (`#! NAME="value"`, values in the parsable-text form), up to the first other line, where the body
// begins.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class QJsonArray;

class ZQWHeader
{
public:
    static constexpr int kMaxTags = 100000;

    QList<QPair<QString, QString>> tags; // decoded values, in file order
    qsizetype bodyOffset = 0; // where the body starts in the text
    int bodyLine = 1; // the line it starts on

    // Reads the head of `data`; throws WorkspaceLoaderException naming `file`, line and column.
    static ZQWHeader read(const QByteArray& data, const QString& file = QString());
    // Whether the text starts with the magic line.
    static bool hasMagic(const QByteArray& data);

    // Whether the tags fit in a header once saved again: a save adds the LAST_SAVE_BUILD tag when it is
    // missing, and never writes more than kMaxTags lines.
    static bool fitsWhenSaved(const QList<QPair<QString, QString>>& tags);
    // The tags of a JSON header: each an object with the string members "name" and "value", under the
    // same rules as the text header's lines. Throws WorkspaceLoaderException naming `file`.
    static QList<QPair<QString, QString>> fromJson(const QJsonArray& entries, const QString& file);

    bool contains(const QString& name) const;
    QString value(const QString& name, const QString& fallback = QString()) const;
};
