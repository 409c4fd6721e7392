// The head of a workspace or clip text: the magic line "ZQW0001" and the header tags that follow it
// (`#! NAME="value"`, values in the parsable-text form), up to the first other line, where the body
// begins.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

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

    bool contains(const QString& name) const;
    QString value(const QString& name, const QString& fallback = QString()) const;
};
