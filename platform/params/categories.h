// The category catalogue of transformers: the categories a definition may name, read once from the
// suite's catalogue/categories.json. The same list feeds the properties form's category choices and
// the validation of a definition's categories.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ui::param::model {

class Categories
{
public:
    // One category: its value (the name definitions store) first, then its description.
    struct Entry
    {
        QString value;
        QString description;
        bool operator==(const Entry&) const = default;
    };

    // The catalogue of the suite's data folder, read on first use.
    static const Categories& instance();
    // A catalogue read from a file; an unreadable or malformed file gives an empty catalogue and the
    // reason in error.
    static Categories fromFile(const QString& path, QString* error = nullptr);

    const QList<Entry>& entries() const { return entries_; }
    QStringList values() const;
    bool contains(const QString& value) const;

private:
    QList<Entry> entries_;
};

} // namespace ui::param::model
