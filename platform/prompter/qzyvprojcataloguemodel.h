// The rows of a PROJ catalogue (code, name, detail) for a table view, narrowed by a filter text (every
// word of it found in the code, the name or the detail, in any letter case). The view is handed the
// matching rows a batch at a time as it scrolls (canFetchMore/fetchMore), so that a catalogue of
// thousands of entries shows and filters at once.
#pragma once

#include "prompter/qzyvprojcatalogue.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QZYVProjCatalogueModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kBatch = 256;

    QZYVProjCatalogueModel(const QList<QZYVProjCatalogue::Entry>& entries, const QStringList& headers,
                           QObject* parent = nullptr);

    void setFilterText(const QString& text);
    QString filterText() const { return filter_; }
    // The entries the filter lets through (whether or not the view has fetched them yet).
    int matchCount() const { return int(matches_.size()); }
    int entryCount() const { return int(entries_.size()); }
    const QZYVProjCatalogue::Entry& match(int i) const { return entries_.at(matches_.at(i)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QList<QZYVProjCatalogue::Entry> entries_;
    // Each entry's code, name and detail in lower case, for the filter (made at the first filter).
    QStringList searchTexts_;
    QStringList headers_;
    QString filter_;
    QList<int> matches_;
    int shown_ = 0;
};
