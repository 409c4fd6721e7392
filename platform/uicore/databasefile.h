// Read-only access to an SQLite database file (the rank and help databases the program ships). Opening
// checks that the file is an SQLite database; select runs one statement and hands each result row to a
// callback. Errors come back as texts, never as exceptions. One object per file; not thread-safe.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>
#include <variant>

struct sqlite3;

namespace ui::core {

class DatabaseFile
{
public:
    // Values bound to the statement's "?" placeholders, or none.
    using Parameters = std::variant<std::monostate, QVariantList>;
    // One call per result row with the row's values; answering false ends the walk.
    using RowCallback = std::function<bool(const QList<QVariant>& row)>;

    explicit DatabaseFile(const QString& path);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    QString path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }

    // Opens the file for reading. writable asks for write access, which this build never grants (an
    // error is returned). None on success; the error text otherwise (missing file, not a database).
    std::optional<QString> open(bool writable);
    void close();

    // Runs one SQL statement (a second statement in the text is refused). None on success.
    std::optional<QString> select(const QString& query, const Parameters& parameters, const RowCallback& onRow);

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

} // namespace ui::core
