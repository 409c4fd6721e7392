#include "widgets/qzyvtablewidget.h"

#include "widgets/qzyvblankrowmodel.h"
#include "widgets/qzyvsortabletableview.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rows pasted at once, at most: a clipboard holding more is not read.
constexpr int kMaxPastedRows = 10000;

QToolButton* tableButton(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

} // namespace

QZYVTableWidget::QZYVTableWidget(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QZYVSortableTableView(name + QStringLiteral("View"), this);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->verticalHeader()->setVisible(false);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->installEventFilter(this);
    layout->addWidget(view_);
    auto* buttons = new QVBoxLayout;
    remove_ = tableButton(name + QStringLiteral("Remove"), QStringLiteral("\u2212"), tr("Remove the selected rows"), this);
    up_ = tableButton(name + QStringLiteral("Up"), QStringLiteral("\u25b2"), tr("Move the selected rows up"), this);
    down_ = tableButton(name + QStringLiteral("Down"), QStringLiteral("\u25bc"), tr("Move the selected rows down"), this);
    buttons->addWidget(remove_);
    buttons->addWidget(up_);
    buttons->addWidget(down_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(remove_, &QToolButton::clicked, this, &QZYVTableWidget::removeSelectedRows);
    connect(up_, &QToolButton::clicked, this, [this] { moveSelectedRows(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { moveSelectedRows(1); });
    updateButtons();
}

QZYVTableWidget::~QZYVTableWidget() = default;

void QZYVTableWidget::setModel(QAbstractItemModel* model, QSortFilterProxyModel* proxy)
{
    model_ = model;
    view_->setModelWithProxy(model, proxy);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &QZYVTableWidget::updateButtons);
    updateButtons();
}

void QZYVTableWidget::setMoveButtonsVisible(bool visible, bool keepSpace)
{
    moveButtons_ = visible;
    for (QToolButton* button : {up_, down_}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(keepSpace);
        button->setSizePolicy(policy);
        button->setVisible(visible);
    }
}

void QZYVTableWidget::setRowsRemovable(bool removable)
{
    removable_ = removable;
    remove_->setVisible(removable);
}

void QZYVTableWidget::supportCopyPaste(const QString& clipboardId)
{
    clipboardId_ = clipboardId;
}

void QZYVTableWidget::enableCopyPaste(bool copy, bool paste)
{
    copy_ = copy && !clipboardId_.isEmpty();
    paste_ = paste && !clipboardId_.isEmpty();
}

QString QZYVTableWidget::clipboardMimeType() const
{
    return QStringLiteral("application/x-zyv-table-rows;id=") + clipboardId_;
}

bool QZYVTableWidget::isEntryRow(int row) const
{
    const auto* blank = qobject_cast<const QZYVBlankRowModel*>(model_.data());
    return blank && row == blank->blankRow();
}

QList<int> QZYVTableWidget::selectedRows() const
{
    QList<int> rows;
    if (!model_ || !view_->selectionModel())
        return rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
        const int row = view_->modelRow(index.row());
        if (row >= 0 && !isEntryRow(row) && !rows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void QZYVTableWidget::removeSelectedRows()
{
    const QList<int> rows = selectedRows();
    if (!model_ || rows.isEmpty() || !removable_)
        return;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        model_->removeRow(*it);
    updateButtons();
    emit rowsChanged();
}

void QZYVTableWidget::moveSelectedRows(int delta)
{
    const QList<int> rows = selectedRows();
    if (!model_ || rows.isEmpty() || delta == 0)
        return;
    const int last = isEntryRow(model_->rowCount() - 1) ? model_->rowCount() - 2 : model_->rowCount() - 1;
    if ((delta < 0 && rows.first() == 0) || (delta > 0 && rows.last() >= last))
        return;
    // Each selected row swaps with its neighbour, the rows nearest the move's end first.
    QList<int> order = rows;
    if (delta > 0)
        std::reverse(order.begin(), order.end());
    view_->selectionModel()->clearSelection();
    for (int row : order) {
        const int target = row + delta;
        for (int column = 0; column < model_->columnCount(); ++column) {
            const QModelIndex a = model_->index(row, column);
            const QModelIndex b = model_->index(target, column);
            const QVariant first = a.data(Qt::EditRole);
            model_->setData(a, b.data(Qt::EditRole), Qt::EditRole);
            model_->setData(b, first, Qt::EditRole);
        }
        view_->selectionModel()->select(model_->index(target, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    emit rowsChanged();
}

bool QZYVTableWidget::copySelectedRows()
{
    const QList<int> rows = selectedRows();
    if (!copy_ || !model_ || rows.isEmpty())
        return false;
    QJsonArray table;
    for (int row : rows) {
        QJsonArray cells;
        for (int column = 0; column < model_->columnCount(); ++column)
            cells.append(model_->index(row, column).data(Qt::DisplayRole).toString());
        table.append(cells);
    }
    auto* mime = new QMimeData;
    mime->setData(clipboardMimeType(), QJsonDocument(table).toJson(QJsonDocument::Compact));
    QApplication::clipboard()->setMimeData(mime);
    return true;
}

int QZYVTableWidget::pasteRows()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!paste_ || !model_ || !mime || !mime->hasFormat(clipboardMimeType()))
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(mime->data(clipboardMimeType()));
    if (!document.isArray() || document.array().size() > kMaxPastedRows)
        return 0;
    int added = 0;
    for (const QJsonValue& value : document.array()) {
        const QJsonArray cells = value.toArray();
        int row = model_->rowCount();
        if (isEntryRow(row - 1))
            --row;
        if (!model_->insertRow(row))
            break;
        for (int column = 0; column < model_->columnCount() && column < cells.size(); ++column)
            model_->setData(model_->index(row, column), cells.at(column).toString(), Qt::EditRole);
        ++added;
    }
    if (added)
        emit rowsChanged();
    return added;
}

void QZYVTableWidget::updateButtons()
{
    const bool any = !selectedRows().isEmpty();
    remove_->setEnabled(any);
    up_->setEnabled(any);
    down_->setEnabled(any);
}

bool QZYVTableWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed into a cell editor go to the editor, not here.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Delete)) {
            removeSelectedRows();
            return true;
        }
        if (key->matches(QKeySequence::Copy) && copySelectedRows())
            return true;
        if (key->matches(QKeySequence::Paste) && pasteRows() > 0)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
