// A list of name pairs kept in a JSON file: which file stands for which name (the endpoint templates
// of a data-virtualization workspace name their files so). The file is a JSON array of two-element
// arrays of strings: [["GET /roads", "roads.json"], ...].
#pragma once

#include <QList>
#include <QString>

namespace ui::core {

struct FilePathMapping
{
    QString first;
    QString second;
    bool operator==(const FilePathMapping&) const = default;
};

// The mappings of a file. False, with `error` set and `mappings` untouched, when the file cannot be
// read, is larger than 16 MiB, or is not of that shape.
bool readFromJson(const QString& path, QList<FilePathMapping>& mappings, QString* error = nullptr);

} // namespace ui::core
