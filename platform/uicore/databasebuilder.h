// Builds an SQLite database file from SQL text: the build step that turns the rank and help sources in
// data/ into the files the program reads (and tests that need a database of their own). The file is
// written beside its target and moved into place only when every statement succeeded.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace ui::core {

class DatabaseBuilder
{
public:
    // Runs the SQL text on a new, empty database and stores it at path, replacing an earlier file.
    // None on success; the error text otherwise (the target is then left as it was).
    static std::optional<QString> build(const QString& sql, const QString& path);
};

} // namespace ui::core
