// Writer of transformer definitions as .zqxj (JSON, docs/formats/zqxj.md). Keys that a read file
// held and this library does not know are written back where they were.
#pragma once

#include "transformer.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>
#include <vector>

namespace ui::xform::def {

// The build the definition editor writes as a definition's minimum build.
inline constexpr int kZqxjEditorBuild = 26270;

QJsonObject toJsonObject(const InputPort& port);
QJsonObject toJsonObject(const OutputPort& port);
QJsonObject toJsonObject(const TransformerInfo& info);
QJsonObject toJsonObject(const TransformerVersion& version);
// The whole definition; minimumBuild replaces the definition's own when given.
QJsonObject toJsonObject(const Transformer& transformer, std::optional<int> minimumBuild);

// Puts the member key with the array of the ports into object.
void toStream(const QString& key, const std::vector<InputPort>& ports, QJsonObject& object);
void toStream(const QString& key, const std::vector<OutputPort>& ports, QJsonObject& object);
// The file contents: indented UTF-8 JSON, keys in a fixed order, ending with a line feed.
QByteArray toStream(const Transformer& transformer, std::optional<int> minimumBuild);

// Writes the file atomically; false with the reason in error.
bool writeZqxjFile(const QString& path, const Transformer& transformer, std::optional<int> minimumBuild,
                   QString* error = nullptr);

} // namespace ui::xform::def
