/*
 * Shows a list of repositories beside a table of the current one's items. Choosing a repository
 * runs onRepositoryChanged(), which asks source_ for its items unless known_ already holds them,
 * then showItems() filters, sorts and puts them in a new model. known_ keeps unfiltered lists by
 * repository name, while shown_ holds the records behind the visible rows, in row order. Because
 * each refill replaces the model and its selection model, the chosen item is lost and anything
 * tied to the old ones must be connected again.
 */
#include "qzyvrepositorybrowserwidget.h"

#include "server/manager.h"
#include "uicore/naturalsortkey.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// ColumnCount stays last so that it equals the number of columns, four; the header labels in
// showItems() follow this order.
enum Column { NameColumn, KindColumn, UpdatedColumn, DescriptionColumn, ColumnCount };

// The default source. It makes a client for each call, and writes `error` only when it returns
// nothing.
std::optional<QList<corvix_rest_api::RepositoryItem>> itemsOfConnectedServer(const QString& repository, QString* error)
{
    std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient();
    if (!client) {
        *error = QCoreApplication::translate("QZYVRepositoryBrowserWidget", "There is no connection to a ZYV Corvix server.");
        return std::nullopt;
    }
    auto items = client->listItems(repository);
    if (!items)
        *error = client->lastError();
    return items;
}

// A kind not named here is shown as it came, so its cell is not blank.
QString kindText(const QString& kind)
{
    if (kind == QLatin1String("workspace"))
        return QCoreApplication::translate("QZYVRepositoryBrowserWidget", "Workspace");
    if (kind == QLatin1String("template"))
        return QCoreApplication::translate("QZYVRepositoryBrowserWidget", "Template");
    if (kind == QLatin1String("dataVirtualization"))
        return QCoreApplication::translate("QZYVRepositoryBrowserWidget", "Data Virtualization");
    return kind;
}

} // namespace

QZYVRepositoryBrowserWidget::QZYVRepositoryBrowserWidget(QWidget* parent) : QWidget(parent), source_(itemsOfConnectedServer)
{
    setObjectName(QStringLiteral("RepositoryBrowser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    repositoryView_ = new QListWidget(splitter);
    repositoryView_->setObjectName(QStringLiteral("RepositoryList"));
    repositoryView_->setUniformItemSizes(true);
    itemView_ = new QTreeView(splitter);
    itemView_->setObjectName(QStringLiteral("RepositoryItems"));
    itemView_->setRootIsDecorated(false);
    itemView_->setUniformRowHeights(true);
    itemView_->setAllColumnsShowFocus(true);
    itemView_->setSelectionMode(QAbstractItemView::SingleSelection);
    itemView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itemView_->header()->setStretchLastSection(true);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("RepositoryBrowserMessage"));
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->hide();
    layout->addWidget(message_);

    // Gives the tree its first, empty model. Until then model_ and the tree's selection model are
    // null, and methods such as currentItem() use both unchecked.
    showItems();
    connect(repositoryView_, &QListWidget::currentRowChanged, this, &QZYVRepositoryBrowserWidget::onRepositoryChanged);
    connect(itemView_, &QTreeView::activated, this, [this](const QModelIndex& index) {
        // The activated cell may be in any column, so the name is read from the same row's name
        // column.
        const QString name = model_->index(index.row(), NameColumn).data().toString();
        Q_EMIT itemActivated(currentRepository(), name);
    });
}

QZYVRepositoryBrowserWidget::~QZYVRepositoryBrowserWidget() = default;

void QZYVRepositoryBrowserWidget::setItemKind(const QString& kind)
{
    // Rebuilding for the same kind would only lose the chosen item.
    if (kind == kind_)
        return;
    kind_ = kind;
    // The filter works on the lists already in known_, so the source is not asked again.
    showItems();
}

void QZYVRepositoryBrowserWidget::setItemSource(ItemSource source)
{
    // An empty function brings back the connected server as the source.
    source_ = source ? std::move(source) : ItemSource(itemsOfConnectedServer);
    // The kept lists came from the former source; without this the current repository would go on
    // showing them.
    known_.clear();
    onRepositoryChanged();
}

void QZYVRepositoryBrowserWidget::setRepositories(const QList<corvix_rest_api::Repository>& repositories)
{
    QStringList names;
    for (const corvix_rest_api::Repository& repository : repositories)
        names.append(repository.name);
    setRepositories(names);
    // The rows were just added in the order of `repositories`, so row i belongs to entry i.
    for (int i = 0; i < repositories.size() && i < repositoryView_->count(); ++i)
        repositoryView_->item(i)->setToolTip(repositories.at(i).description);
}

void QZYVRepositoryBrowserWidget::setRepositories(const QStringList& names)
{
    known_.clear();
    // Clearing, filling and choosing a row would otherwise run onRepositoryChanged() along the
    // way. With the view's signals blocked it runs once, by the call at the end, which also covers
    // an empty list. The widget's own signals are not blocked.
    const QSignalBlocker blocker(repositoryView_);
    repositoryView_->clear();
    repositoryView_->addItems(names);
    repositoryView_->setCurrentRow(names.isEmpty() ? -1 : 0);
    onRepositoryChanged();
}

QStringList QZYVRepositoryBrowserWidget::repositories() const
{
    QStringList names;
    for (int i = 0; i < repositoryView_->count(); ++i)
        names.append(repositoryView_->item(i)->text());
    return names;
}

QString QZYVRepositoryBrowserWidget::currentRepository() const
{
    const QListWidgetItem* item = repositoryView_->currentItem();
    return item ? item->text() : QString();
}

void QZYVRepositoryBrowserWidget::setCurrentRepository(const QString& name)
{
    // The match is exact and respects case; an unknown name leaves the current repository as it
    // is. A match that changes the row lists its items before this returns.
    const QList<QListWidgetItem*> found = repositoryView_->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        repositoryView_->setCurrentItem(found.first());
}

QString QZYVRepositoryBrowserWidget::currentItem() const
{
    // An index can stay current after its row is deselected, so both are checked: only a selected
    // row counts as chosen.
    const QModelIndex current = itemView_->selectionModel()->currentIndex();
    if (!current.isValid() || !itemView_->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return QString();
    return model_->index(current.row(), NameColumn).data().toString();
}

// Finds the record by name among the shown items; if two share a name, the first in display order
// is returned.
std::optional<corvix_rest_api::RepositoryItem> QZYVRepositoryBrowserWidget::currentItemRecord() const
{
    const QString name = currentItem();
    for (const corvix_rest_api::RepositoryItem& item : shown_)
        if (!name.isEmpty() && item.name == name)
            return item;
    return std::nullopt;
}

void QZYVRepositoryBrowserWidget::setCurrentItem(const QString& name)
{
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->index(row, NameColumn).data().toString() == name) {
            // The row is selected as well as made current, since currentItem() requires both.
            itemView_->selectionModel()->setCurrentIndex(model_->index(row, NameColumn),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
}

void QZYVRepositoryBrowserWidget::clearCurrentItem()
{
    itemView_->selectionModel()->clear();
}

QStringList QZYVRepositoryBrowserWidget::items() const
{
    QStringList names;
    for (int row = 0; row < model_->rowCount(); ++row)
        names.append(model_->index(row, NameColumn).data().toString());
    return names;
}

void QZYVRepositoryBrowserWidget::onRepositoryChanged()
{
    const QString repository = currentRepository();
    error_.clear();
    // Only successful lists are kept, including empty ones. A repository whose listing failed is
    // asked for again the next time it becomes current.
    if (!repository.isEmpty() && !known_.contains(repository)) {
        QString error;
        const auto items = source_(repository, &error);
        if (items)
            known_.insert(repository, *items);
        else
            error_ = error;
    }
    // The table and error_ are brought up to date before the signal, so a receiver can read
    // items() and error() for the new repository.
    showItems();
    Q_EMIT currentRepositoryChanged(repository);
}

void QZYVRepositoryBrowserWidget::showItems()
{
    shown_.clear();
    // A repository missing from known_, as after a failed listing, yields an empty list and so an
    // empty table.
    for (const corvix_rest_api::RepositoryItem& item : known_.value(currentRepository()))
        if (kind_.isEmpty() || item.kind == kind_)
            shown_.append(item);
    // Each name read once into its natural-order key, not once per comparison.
    std::vector<std::pair<ui::core::NaturalSortKey, int>> order;
    order.reserve(size_t(shown_.size()));
    // Each key is paired with its item's position, so sorting moves keys and not whole records.
    // With "w10" at 0 and "w2" at 1, natural order puts 1 first, and `sorted` takes shown_[1],
    // then shown_[0]. Names that compare equal have no guaranteed order.
    for (int i = 0; i < shown_.size(); ++i)
        order.emplace_back(ui::core::NaturalSortKey(shown_.at(i).name), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<corvix_rest_api::RepositoryItem> sorted;
    sorted.reserve(shown_.size());
    for (const auto& entry : order)
        sorted.append(shown_.at(entry.second));
    shown_ = sorted;

    // A new model filled before any view sees it: no view follows 4,000 insertions one by one.
    auto* model = new QStandardItemModel(int(shown_.size()), ColumnCount, this);
    model->setHorizontalHeaderLabels({tr("Name"), tr("Type"), tr("Updated"), tr("Description")});
    for (int row = 0; row < shown_.size(); ++row) {
        const corvix_rest_api::RepositoryItem& item = shown_.at(row);
        auto* name = new QStandardItem(item.name);
        name->setToolTip(item.description);
        model->setItem(row, NameColumn, name);
        model->setItem(row, KindColumn, new QStandardItem(kindText(item.kind)));
        // Of an ISO time, 19 characters are the date (10), the T and the time to the second (8).
        // Fractions and zone are cut off and nothing is converted to local time.
        model->setItem(row, UpdatedColumn, new QStandardItem(item.updated.left(19).replace(QLatin1Char('T'), QLatin1Char(' '))));
        // Only the first line fits a row; the name's tool tip holds the whole description.
        model->setItem(row, DescriptionColumn, new QStandardItem(item.description.section(QLatin1Char('\n'), 0, 0)));
    }
    // setModel() makes a new selection model but deletes neither the old one nor the old model.
    // Both are therefore remembered first and deleted once the view has let go of them; on the
    // first call both are null and the deletes do nothing.
    QStandardItemModel* old = model_;
    QItemSelectionModel* oldSelection = itemView_->selectionModel();
    model_ = model;
    itemView_->setModel(model_);
    delete oldSelection;
    delete old;
    // The connection belongs to the selection model just created; the earlier one went with its
    // selection model.
    connect(itemView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Q_EMIT currentItemChanged(currentRepository(), currentItem()); });
    message_->setText(error_);
    message_->setVisible(!error_.isEmpty());
}
