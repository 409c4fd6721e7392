// The suite's item delegate: besides Qt's editing it writes a given text into a cell the way its editor
// would (setModelData with a text), so that callers filling a table from a model go through the same
// path as the user, and it can refresh a cell's validity mark from its text.
#pragma once

#include <QStyledItemDelegate>

class QZYVStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The role a cell's validity is kept under: false while its text is invalid (absent: valid).
    static constexpr int kValidRole = Qt::UserRole + 40;

    explicit QZYVStyledItemDelegate(QObject* parent = nullptr);
    ~QZYVStyledItemDelegate() override;

    // The text editor of a cell hands what is typed to the model at each change (so that the value is
    // current while the cell is still being edited, as in a text field).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An editor opened in a blank entry row writes into the row its first text made from then on.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    using QStyledItemDelegate::setModelData;
    // Writes the text (edit role) and, with validity updates on, refreshes the cell's mark.
    virtual void setModelData(const QString& text, QAbstractItemModel* model, const QModelIndex& index) const;
    // Marks the cell valid or invalid for its text; the base has nothing to check.
    virtual void refreshCellValidity(QAbstractItemModel* model, const QModelIndex& index) const;

    void setUpdateValidity(bool update) { updateValidity_ = update; }
    bool updateValidity() const { return updateValidity_; }

    // Whether the cell is marked invalid.
    static bool isCellInvalid(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Sets or clears the mark and its reason (the cell's tool tip).
    static void markCell(QAbstractItemModel* model, const QModelIndex& index, bool valid, const QString& reason);

private:
    bool updateValidity_ = false;
};
