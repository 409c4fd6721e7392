// A check list of named items: the user ticks some. Options chosen at construction add a filter field,
// a heading, a sort switch and a count line; the mode decides how items look and behave. A "Select All"
// box (setSelectAll) ticks or clears every shown item at once and shows whether all, some or none are
// ticked; while it is ticked, items added later start ticked too. Without it new items start unticked.
//
// Modes: CheckList (names, with their description after them), CompactCheckList (names only, tight
// rows for side panels), SingleChoice (ticking one item clears the others; no select-all) and
// FileList (items are file paths, shown with native separators and elided in the middle).
#pragma once

#include "widgets/iqzyvselectionwidget.h"

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QToolButton;

class QZYVSelectionWidget : public QWidget, public IQZYVSelectionWidget
{
    Q_OBJECT

public:
    enum Mode : int { CheckList = 0, CompactCheckList = 1, SingleChoice = 2, FileList = 3 };

    struct Options
    {
        bool filterable = false;
        // A heading above the list; empty for none.
        QString title{};
        bool showSort = false;
        // A line "n of m selected" below the list.
        bool showCount = false;
        bool readOnly = false;
        Mode mode = CheckList;
        // The list starts sorted by name.
        bool sorted = false;
    };

    // Data roles of the list's items.
    static constexpr int kNameRole = Qt::UserRole + 1;

    QZYVSelectionWidget(const QString& objectName, const Options& options, QWidget* parent);
    ~QZYVSelectionWidget() override;

    void setItems(const QMap<QString, ItemProperties>& items) override;
    // Items without properties, in the order given (duplicates once).
    void setItems(const QList<QString>& names);
    void setSelectedItems(const QList<QString>& names) override;
    QList<QString> selection(bool selected) const override;
    int numSelected() const override;
    void hideItems(const QList<QString>& names, bool hide) override;
    void setMissingItems(const QList<QString>& names, const QString& text) override;
    QList<QString> missingItems() const;
    // All item names in the order shown (hidden ones included).
    QList<QString> items() const;

    // Read-only: nothing can be ticked or cleared by the user (calls still change the ticks).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // Puts a button of the caller's in the row of the filter, after it; the widget takes it over.
    void addButtonByFilter(QWidget* button);

    void setSelectAll(bool show);
    bool hasSelectAll() const;
    void setShowSort(bool show);
    void setSorted(bool sorted);
    bool isSorted() const;
    void setFilterText(const QString& text);

    QListView* view() const { return view_; }
    QCheckBox* selectAllBox() const { return selectAll_; }
    QToolButton* sortButton() const { return sort_; }

Q_SIGNALS:
    // The set of ticked names changed (by the user or a call).
    void selectionChanged();

private:
    class Proxy;

    QStandardItem* makeItem(const QString& name, const ItemProperties& properties, int insertion) const;
    QStandardItem* makeMissingItem(const QString& name, int insertion) const;
    void replaceItems(QList<QStandardItem*> rows);
    void onItemChanged(QStandardItem* item);
    void onSelectAllClicked();
    void refreshSelectAll();
    void refreshCount();
    void selectionMayHaveChanged();
    QList<QStandardItem*> shownItems() const;
    bool isMissing(const QStandardItem* item) const;

    Options options_;
    QStandardItemModel* model_ = nullptr;
    Proxy* proxy_ = nullptr;
    QListView* view_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QToolButton* sort_ = nullptr;
    QHBoxLayout* top_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* count_ = nullptr;
    QList<QString> missing_;
    QString missingText_;
    QList<QString> lastSelection_;
    int batch_ = 0;
};
