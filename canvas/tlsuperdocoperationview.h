// The list of the edit history panel: one row per step of a super document's operation stack, oldest
// first, with the graph glyphs, the time and the description of each. Activating a row moves the
// document to that step; the current row's screenshot is offered to whoever shows it.
#pragma once

#include <QPixmap>
#include <QTreeView>

class TLSuperDocOperationModel;
class TLSuperDocOperationProxyModel;
class TLSuperDocOperationStack;

class TLSuperDocOperationView : public QTreeView
{
    Q_OBJECT

public:
    TLSuperDocOperationView(TLSuperDocOperationStack& stack, QWidget* parent);

    TLSuperDocOperationModel* operationModel() const { return model_; }
    TLSuperDocOperationProxyModel* proxy() const { return proxy_; }

public Q_SLOTS:
    void switchToItem(const QModelIndex& index);
    void switchToSelectedItem();
    // The user's own description of the current row (empty when there is none or no current row).
    QString currentItemUserDescription() const;
    // Opens the description editor of the current row, whichever of its cells is current.
    void editCurrentItemUserDescription();
    void clearCurrentItemUserDescription();

Q_SIGNALS:
    void updateScreenshot(const QPixmap& image);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The current row's description cell, or an invalid index.
    QModelIndex currentDescriptionIndex() const;

    TLSuperDocOperationModel* model_;
    TLSuperDocOperationProxyModel* proxy_;
};
