// Reader of transformer definitions in .zqxj (JSON, docs/formats/zqxj.md). It reads what it can and
// appends every problem to an error list; the texts name the key concerned in single quotes
// ("missing key 'versions'"), and a file that is not JSON gives one error holding "BADJSONSYNTAX"
// with its line and column. Keys it does not know are kept in the records' unknownKeys.
#pragma once

#include "transformer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace ui::xform::def {

inline constexpr const char* kZqxjExtension = "zqxj";
inline constexpr qint64 kZqxjMaxFileSize = 64ll * 1024 * 1024;

Transformer toTransformer(const QByteArray& contents, QList<QString>& errors);
// The ports of the "inputPorts" (or "outputPorts") member of object; empty when absent.
std::vector<InputPort> toInputPorts(const QJsonObject& object, QList<QString>& errors);
std::vector<OutputPort> toOutputPorts(const QJsonObject& object, QList<QString>& errors);

// Reads a file; every error is prefixed with the file's path (and the line, for syntax errors).
// Null when the file cannot be read or is not JSON.
std::optional<Transformer> readZqxjFile(const QString& path, QList<QString>& errors);

} // namespace ui::xform::def
