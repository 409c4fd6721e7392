// The suite's table view. Besides a plain QTableView it can sort itself when its header is clicked
// (setSortOnHeaderClick, switched on before the model is attached): the rows then start in ascending
// order of the first column and follow the header's sort indicator. Sorting is the model's: put a sort
// proxy (QZYVNaturalSortProxyModel) between the view and the rows.
#pragma once

#include <QTableView>

class QZYVTableView : public QTableView
{
    Q_OBJECT

public:
    explicit QZYVTableView(QWidget* parent = nullptr);
    QZYVTableView(const QString& objectName, QWidget* parent);
    ~QZYVTableView() override;

    void setSortOnHeaderClick(bool sort);
    bool sortOnHeaderClick() const { return sortOnHeaderClick_; }

    void setModel(QAbstractItemModel* model) override;

    // One click on a cell starts editing it (the default needs a double click).
    void setSingleClickEditEnabled(bool enabled);
    bool singleClickEditEnabled() const { return singleClickEdit_; }

private:
    bool singleClickEdit_ = false;
    QMetaObject::Connection singleClick_;
    bool sortOnHeaderClick_ = false;
};
