// The engine's parameter file: all arguments of a run in a file of their own, so that none of them (paths,
// user values, deployment values) shows on the engine's command line. UTF-8 text, one line each:
//   #! encoding="utf-8"
//   DELETE_FILE_AFTER_LOAD          (a workspace run: the translation file goes once the engine loaded it)
//   "<argument>"                    (one per line, quoted by rawQuotifyForMappingFile)
// The file is made readable by its owner only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zyvutil {
// A text as one quoted line of a mapping file: in double quotes, with backslash, double quote, line feed
// and carriage return escaped by a backslash. `extra` holds further characters to escape the same way.
QString rawQuotifyForMappingFile(const QString& text, const QString& extra);
// Undoes rawQuotifyForMappingFile for one line; a line without quotes is split at spaces instead.
QStringList unquoteMappingFileLine(const QString& line);
} // namespace zyvutil

class ZYVParameterFile
{
public:
    // Writes the file (owner-only permissions); false with `error` when it cannot be written.
    static bool write(const QString& path, const QStringList& arguments, bool workspaceRun, QString* error = nullptr);
    // The text write() puts in the file.
    static QByteArray text(const QStringList& arguments, bool workspaceRun);
    // Reads the arguments back; `deleteAfterLoad` tells whether the file asked for it. False with `error`.
    static bool read(const QString& path, QStringList* arguments, bool* deleteAfterLoad, QString* error = nullptr);
};
