// A table view over a model with an optional sort proxy between them: the view shows the proxy when
// there is one, the model otherwise, and maps rows back to the model.
#pragma once

#include "widgets/qzyvtableview.h"

#include <QPointer>

class QSortFilterProxyModel;

class QZYVSortableTableView : public QZYVTableView
{
    Q_OBJECT

public:
    explicit QZYVSortableTableView(QWidget* parent = nullptr);
    QZYVSortableTableView(const QString& objectName, QWidget* parent);
    ~QZYVSortableTableView() override;

    void setModelWithProxy(QAbstractItemModel* model, QSortFilterProxyModel* proxy);
    QAbstractItemModel* unsortedModel() const { return model_; }
    // A row of the view as a row of the unsorted model.
    int modelRow(int viewRow) const;

private:
    QPointer<QAbstractItemModel> model_;
    QPointer<QSortFilterProxyModel> proxy_;
};
