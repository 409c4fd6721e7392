// Lets the user put one or more lists of texts in a new order: each list in a titled group, its rows
// numbered, selected rows moved up and down with the buttons beside it. A group whose list is empty is
// hidden. orderedList(i) is list i in its order now. The dialog's size is kept per window title.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QString>

class QStringListModel;
class QZYVTableWidget;

class QZYVSetStringListOrderDlg : public QZYVDialog
{
    Q_OBJECT

public:
    QZYVSetStringListOrderDlg(const QString& title, const QList<QString>& items, const QString& helpTopic,
                              QWidget* parent);
    QZYVSetStringListOrderDlg(const QList<QString>& titles, const QList<QList<QString>>& lists,
                              const QString& helpTopic, QWidget* parent);
    ~QZYVSetStringListOrderDlg() override;

    // List `index` as ordered now; empty when there is no such list.
    QList<QString> orderedList(int index) const;
    // The table of list `index`, or null.
    QZYVTableWidget* table(int index) const;

    void addOrderedLists(const QList<QString>& titles, const QList<QList<QString>>& lists);

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QList<QStringListModel*> models_;
    QList<QZYVTableWidget*> tables_;
};
