// Reading and writing whole fixture files in tests.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zyvtest {

// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Replaces the file's content with data (an empty file when data is empty); false when it could not be
// written whole.
bool writeAll(const QString& path, const QByteArray& data = QByteArray());
// The objects of a JSON-lines file (a program's test-mode records), blank lines skipped; empty when the
// file cannot be read.
QList<QJsonObject> readJsonLines(const QString& path);

} // namespace zyvtest
