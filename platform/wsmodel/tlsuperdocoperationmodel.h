// The edit history as an item model: one row per step of the stack, oldest first; column 0 the
// names of the graph glyphs of the row, column 1 the time, column 2 the user description
// (editable), all under Qt::UserRole; Qt::DisplayRole gives readable texts.
#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>

#include <memory>
#include <vector>

class TLSuperDocOperationStack;
class TLSuperDocOperation;
#include "tlsuperdocoperationitem.h"

class TLSuperDocOperationModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TLSuperDocOperationModel(TLSuperDocOperationStack& stack);
    ~TLSuperDocOperationModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Moves the document to the state right after the row's step.
    void traverseToItem(const QModelIndex& index);
    TLSuperDocOperationItem* getItem(const QModelIndex& index) const;
    // Whether the row is the step the document currently stands at.
    bool isCurrentItem(const QModelIndex& index) const;
    TLSuperDocOperationItem* item(int row) const;
    // Up to n items that can be undone, the most recent first.
    QList<TLSuperDocOperationItem*> getLastNUndoItems(int n) const;
    // Up to n items that can be redone, the next one first.
    QList<TLSuperDocOperationItem*> getNextNRedoItems(int n) const;
    // The row of the item with that serial number, or -1 when the history no longer holds it.
    int rowOfItem(quint64 serial) const;

Q_SIGNALS:
    void itemAdded(TLSuperDocOperationItem* item);

private:
    friend class TLSuperDocOperationStack;
    void appendItem(const TLSuperDocOperation* op);
    void truncate(int count);
    void clearItems();
    void currentChanged(int oldIndex, int newIndex);

    TLSuperDocOperationStack& stack_;
    std::vector<std::unique_ptr<TLSuperDocOperationItem>> items_;
};

