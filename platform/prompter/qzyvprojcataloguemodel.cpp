/*
 * Serves a table view from a fixed list of entries through a list of indexes, so filtering moves
 * no entries. setFilterText rebuilds matches_, and shown_ says how many of those matches the view
 * knows of so far; fetchMore raises it. match() reaches the matches beyond shown_ too, and a view
 * row and a match have the same number.
 */
#include "prompter/qzyvprojcataloguemodel.h"

#include <QFont>

#include <numeric>

QZYVProjCatalogueModel::QZYVProjCatalogueModel(const QList<QZYVProjCatalogue::Entry>& entries,
                                               const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent),
      entries_(entries),
      headers_(headers)
{
    // Without a filter, match i is entry i.
    matches_.resize(entries_.size());
    std::iota(matches_.begin(), matches_.end(), 0);
    shown_ = std::min(int(matches_.size()), kBatch);
}

void QZYVProjCatalogueModel::setFilterText(const QString& text)
{
    if (text == filter_)
        return;
    filter_ = text;
    // Words may occur in any order and in different fields. A text of blanks alone gives no words,
    // and all_of over none is true, so every entry matches.
    const QStringList words = text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (searchTexts_.isEmpty()) {
        // Made at the first filter, not with the model: showing the whole catalogue needs none.
        searchTexts_.reserve(entries_.size());
        // The line breaks between the fields keep a word from matching across the end of one and
        // the start of the next.
        for (const QZYVProjCatalogue::Entry& entry : std::as_const(entries_))
            searchTexts_.append((entry.code + QLatin1Char('\n') + entry.name + QLatin1Char('\n') + entry.detail).toLower());
    }
    // Matches can come and go at any row, so the view is reset as a whole, which also clears its
    // selection; matches_ and shown_ must change between the two calls.
    beginResetModel();
    matches_.clear();
    for (int i = 0; i < searchTexts_.size(); ++i) {
        const QString& haystack = searchTexts_.at(i);
        if (std::all_of(words.cbegin(), words.cend(), [&haystack](const QString& word) { return haystack.contains(word); }))
            matches_.append(i);
    }
    shown_ = std::min(int(matches_.size()), kBatch);
    endResetModel();
}

int QZYVProjCatalogueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

int QZYVProjCatalogueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant QZYVProjCatalogueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_)
        return {};
    const QZYVProjCatalogue::Entry& entry = match(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case 0:
            return entry.code;
        case 1:
            return entry.name;
        default:
            return entry.detail;
        }
    }
    if (role == Qt::FontRole && entry.deprecated) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    return {};
}

QVariant QZYVProjCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QZYVProjCatalogueModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && shown_ < matches_.size();
}

void QZYVProjCatalogueModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // With 600 matches the view has 256 rows, then 512, then 600, the last batch being 88. The
    // check above ensures at least one new row, so the inclusive range announced below is never
    // empty.
    const int more = std::min(int(matches_.size()) - shown_, kBatch);
    beginInsertRows(QModelIndex(), shown_, shown_ + more - 1);
    shown_ += more;
    endInsertRows();
}

#include "moc_qzyvprojcataloguemodel.cpp"
