/*
 * Keeps a titled list whose rows carry, beside the shown text, what to insert into an editor and
 * where to leave the cursor. addItem() stores these in the item's data under private roles;
 * activating a row reads them back and emits insertRequested. No editor is touched here: the
 * insertion is left to the receiver of the signal.
 */
#include "prompter/qzyvlistviewaccordionitem.h"

#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// Own roles start above Qt::UserRole, apart from those Qt uses for text and icon.
constexpr int kInsertRole = Qt::UserRole + 1;
constexpr int kOffsetRole = Qt::UserRole + 2;
constexpr int kSelectRole = Qt::UserRole + 3;
} // namespace

QZYVListViewAccordionItem::QZYVListViewAccordionItem(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    view_ = new QListView(this);
    view_->setObjectName(objectName + QStringLiteral("List"));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view is the model's parent, so both go with this widget.
    model_ = new QStandardItemModel(view_);
    view_->setModel(model_);
    layout->addWidget(view_);
    // Activation is the double click (or Return) of the style; a double click is not connected as well,
    // which would insert twice.
    connect(view_, &QListView::activated, this, [this](const QModelIndex& index) { activate(index.row()); });
}

QZYVListViewAccordionItem::~QZYVListViewAccordionItem() = default;

void QZYVListViewAccordionItem::setTitleText(const QString& title)
{
    title_->setText(title);
}

QString QZYVListViewAccordionItem::titleText() const
{
    return title_->text();
}

// For "$(NAME)", offset 7 puts the cursor after the text, while offset 6 with length 4 leaves NAME
// selected.
void QZYVListViewAccordionItem::addItem(const QIcon& icon, const QString& text, const QString& insertText,
                                        int cursorOffset, int selectLength, bool enabled)
{
    auto* item = new QStandardItem(icon, text);
    item->setData(insertText, kInsertRole);
    item->setData(cursorOffset, kOffsetRole);
    item->setData(selectLength, kSelectRole);
    item->setEditable(false);
    item->setEnabled(enabled);
    model_->appendRow(item);
}

QString QZYVListViewAccordionItem::insertText(int row) const
{
    const QStandardItem* item = model_->item(row);
    return item ? item->data(kInsertRole).toString() : QString();
}

void QZYVListViewAccordionItem::activate(int row)
{
    // A row outside the model gives a null item.
    const QStandardItem* item = model_->item(row);
    if (!item || !item->isEnabled())
        return;
    emit insertRequested(item->data(kInsertRole).toString(), item->data(kOffsetRole).toInt(),
                         item->data(kSelectRole).toInt());
}
