// A table with its row commands: a view (QZYVSortableTableView) over a model that usually ends in a
// blank entry row (QZYVBlankRowModel), buttons to remove the selected rows and to move them up and
// down, and copy and paste of whole rows under a clipboard identifier, so that rows copied from one
// table paste only into tables of the same identifier.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QToolButton;
class QZYVSortableTableView;

class QZYVTableWidget : public QWidget
{
    Q_OBJECT

public:
    QZYVTableWidget(const QString& name, QWidget* parent);
    ~QZYVTableWidget() override;

    QZYVSortableTableView* view() const { return view_; }
    // The rows shown: the model, through the sort proxy when there is one.
    void setModel(QAbstractItemModel* model, QSortFilterProxyModel* proxy);
    QAbstractItemModel* model() const { return model_; }

    // Shows or hides the move buttons; keepSpace leaves their room empty when hidden.
    void setMoveButtonsVisible(bool visible, bool keepSpace);
    bool moveButtonsVisible() const { return moveButtons_; }
    // A table whose rows can only be put in order: no remove button, and the Delete key removes nothing.
    void setRowsRemovable(bool removable);

    // Rows copied go to the clipboard under this identifier's type.
    void supportCopyPaste(const QString& clipboardId);
    void enableCopyPaste(bool copy, bool paste);
    QString clipboardMimeType() const;

    // The selected rows of the model (the blank entry row left out), ascending.
    QList<int> selectedRows() const;
    void removeSelectedRows();
    void moveSelectedRows(int delta);
    // Copies the selected rows (their display texts); false when there is nothing to copy.
    bool copySelectedRows();
    // Appends the clipboard's rows of this table's identifier; the number of rows added.
    int pasteRows();

signals:
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateButtons();
    bool isEntryRow(int row) const;

    QZYVSortableTableView* view_ = nullptr;
    QPointer<QAbstractItemModel> model_;
    QToolButton* remove_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    bool moveButtons_ = true;
    bool removable_ = true;
    QString clipboardId_;
    bool copy_ = false;
    bool paste_ = false;
};
