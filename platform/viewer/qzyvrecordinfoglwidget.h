// Record information: the attributes of the feature selected in a dataset's table, one line per column
// (name and value), following the table's selection; with several rows selected, the current one (else
// the first selected). Empty while nothing is selected.
#pragma once

#include <QPointer>
#include <QTableWidget>

class QAbstractItemModel;
class QItemSelectionModel;

class QZYVRecordInfoGLWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit QZYVRecordInfoGLWidget(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model, QItemSelectionModel* selection);
    // The row shown; -1 when none.
    int shownRow() const { return row_; }

private:
    void showSelected();

    QPointer<QAbstractItemModel> model_;
    QPointer<QItemSelectionModel> selection_;
    int row_ = -1;
};
