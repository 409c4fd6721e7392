// Reading and writing whole fixture files in tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace zyvtest {

// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Replaces the file's content with data (an empty file when data is empty); false when it could not be
// written whole.
bool writeAll(const QString& path, const QByteArray& data = QByteArray());

} // namespace zyvtest
