// A titled list beside a code editor: each item shows a text and inserts another into the editor (a
// parameter shown as NAME inserts "$(NAME)"), by a double click or Return on the item.
#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;
class QListView;
class QStandardItemModel;

class QZYVListViewAccordionItem : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVListViewAccordionItem(const QString& objectName, QWidget* parent = nullptr);
    ~QZYVListViewAccordionItem() override;

    void setTitleText(const QString& title);
    QString titleText() const;

    // One item: shown as `text` with `icon`; inserts `insertText`, then leaves the cursor at position
    // `cursorOffset` of the inserted text (its length: after it) with the `selectLength` characters
    // before the cursor selected; `enabled` false shows the item greyed and inserts nothing.
    void addItem(const QIcon& icon, const QString& text, const QString& insertText, int cursorOffset,
                 int selectLength, bool enabled);
    QStandardItemModel* itemModel() const { return model_; }
    QListView* listView() const { return view_; }

    // The text the item at `row` inserts (empty for a row that is not there).
    QString insertText(int row) const;

signals:
    void insertRequested(const QString& text, int cursorOffset, int selectLength);

private:
    void activate(int row);

    QLabel* title_ = nullptr;
    QListView* view_ = nullptr;
    QStandardItemModel* model_ = nullptr;
};
