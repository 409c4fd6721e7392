// A proxy for flat (table) models that shows one extra empty row after the last source row. Typing into
// that blank row appends a real row to the source model holding what was typed; the blank row then moves
// below it.
#pragma once

#include <QHash>
#include <QIdentityProxyModel>

class QZYVBlankRowModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit QZYVBlankRowModel(QObject* parent = nullptr);
    ~QZYVBlankRowModel() override;

    // Whether the index is a cell of the blank row.
    bool isBlankRow(const QModelIndex& index) const;
    int blankRow() const;

    // The flags of the blank row's cell in a column; selectable, enabled and editable unless set.
    void setBlankRowFlags(int column, Qt::ItemFlags flags);
    Qt::ItemFlags blankRowFlags(int column) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    // A cell of the blank row is its own buddy (it has no source cell), so that views can edit it.
    QModelIndex buddy(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Setting a non-empty value on the blank row appends a source row first; an empty value adds nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QHash<int, Qt::ItemFlags> blankFlags_;
};
