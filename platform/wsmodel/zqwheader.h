// The head of a workspace or clip text: the magic line "ZQW0001" and the header tags that follow it
// (`#! NAME="value"`, values in the parsable-text form), up to the first other line, where the body
// begins.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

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

    // The tags a save may add to what it read: the build and date of the save, the password of a
    // protected workspace, the recovery file's owner, and a run's inspection folder, objects and
    // workspace name.
    static const QStringList& tagsASaveMayAdd();
    // The lines a header can grow to when saved again: the tags and each of tagsASaveMayAdd they lack.
    static int linesWhenSaved(const QList<QPair<QString, QString>>& tags);
    // Whether the tags fit in a header once saved again, however it is saved: a save never writes more
    // than kMaxTags lines, so a load accepts only what linesWhenSaved keeps within them. One limit for
    // both: whatever loads saves (to its place, a new place, a recovery file or a run) and loads again.
    static bool fitsWhenSaved(const QList<QPair<QString, QString>>& tags);
    // The reason a load gives for tags that do not fit.
    static QString tooManyWhenSaved(const QList<QPair<QString, QString>>& tags);
    // The tags of a JSON header: each an object with the string members "name" and "value", under the
    // same rules as the text header's lines. Throws WorkspaceLoaderException naming `file`.
    static QList<QPair<QString, QString>> fromJson(const QJsonArray& entries, const QString& file);

    bool contains(const QString& name) const;
    QString value(const QString& name, const QString& fallback = QString()) const;
};
