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
// Copies the sample workspace (examples/sample.zqw) into the folder, writable, with its data folder
// when `withData` (a run or Add Reader reads it); the copy's path, empty when it could not be made.
QString copySample(const QString& folder, bool withData = false);

} // namespace zyvtest
