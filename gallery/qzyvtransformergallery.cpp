/*
 * Shows the transformers in a tree with a search box and a refresh button below it, and turns what
 * the user does there into calls on the item model. Typing starts a search, activating a row
 * inserts, and keys and context menus reach the code through an event filter on the tree. Signals
 * from the notifier and the remote manager travel the other way and reload the catalogue or
 * rebuild the tree or one of its folders. Past searches and recently used transformers are kept in
 * the settings as lists of up to ten entries, newest first.
 */
#include "gallery/qzyvtransformergallery.h"

#include "commands/tltoolsrefreshaction.h"

#include "gallery/inserttransformerversionaction.h"
#include "gallery/qzyvtgitemmodel.h"
#include "gallery/qzyvtgnotifier.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/transformergalleryhelpaction.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "server/remotetransformermanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvtreeviewstaterecorder.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

// These names are the storage layout of the two lists, with %1 filled by 0 to 9 as in "search0".
// Changing one leaves the entries users have already stored unread.
const QString QZYVTransformerGallery::kSearchListGroup = QStringLiteral("Xform Search List");
const QString QZYVTransformerGallery::kSearchListItem = QStringLiteral("search%1");
const QString QZYVTransformerGallery::kRecentListGroup = QStringLiteral("Xform Recently Used");
const QString QZYVTransformerGallery::kRecentListItem = QStringLiteral("recent%1");

QZYVTransformerGallery::QZYVTransformerGallery(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TransformerGallery"));
    itemModel = new QZYVTgItemModel(std::nullopt, this);
    // Has to run before the connections below: it creates the widgets, and the tree has a
    // selection model to connect to only once its model is set.
    setupUi();
    connect(searchCombo, &QZYVComboBox::textOrIndexChanged, this, &QZYVTransformerGallery::onTextChanged);
    connect(refreshButton, &QToolButton::clicked, this, &QZYVTransformerGallery::onRefreshClicked);
    connect(treeView, &QTreeView::activated, this, &QZYVTransformerGallery::onActivated);
    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, itemModel,
            &QZYVTgItemModel::onCurrentChanged);
    connect(itemModel, &QZYVTgItemModel::searchUpdated, this, &QZYVTransformerGallery::onSearchUpdated);
    QZYVTgNotifier* notifier = QZYVTgNotifier::instance();
    connect(notifier, &QZYVTgNotifier::currentDocumentChanged, itemModel, &QZYVTgItemModel::rebuildEmbeddedFolder);
    connect(notifier, &QZYVTgNotifier::rebuildEmbeddedFolder, itemModel, &QZYVTgItemModel::rebuildEmbeddedFolder);
    connect(notifier, &QZYVTgNotifier::transformersReloaded, this, &QZYVTransformerGallery::onTransformersReloaded);
    connect(notifier, &QZYVTgNotifier::transformerDefinitionDeleted, this,
            &QZYVTransformerGallery::onTransformerDefinitionDeleted);
    connect(notifier, &QZYVTgNotifier::transformerUsed, this, &QZYVTransformerGallery::onTransformerUsed);
    connect(notifier, &QZYVTgNotifier::transformerReloadRequested, this,
            &QZYVTransformerGallery::onTransformerReloadRequested);
    connect(notifier, &QZYVTgNotifier::zyvPelloxTransformerDownloaded, this,
            &QZYVTransformerGallery::onReloadZyvPelloxTransformers);
    // Queued, so the rebuild runs from the event loop after the emitting code has returned and not
    // in the middle of its change.
    connect(zyv::pellox_rest_api::RemoteTransformerManager::object(),
            &zyv::pellox_rest_api::RemoteTransformerManager::documentsChanged, this,
            &QZYVTransformerGallery::onReloadZyvPelloxTransformers, Qt::QueuedConnection);
    // Key presses arrive at the tree while mouse context menus arrive at its viewport, so both are
    // watched.
    treeView->installEventFilter(this);
    treeView->viewport()->installEventFilter(this);
    searchCombo->setCompleter(nullptr);
    {
        // Filling the box would otherwise start a search. Adding items to an empty combo box also
        // selects the first one, so the edit text is cleared afterwards.
        const QSignalBlocker blocker(searchCombo);
        searchCombo->addItems(recentQueries());
        searchCombo->setEditText(QString());
    }
}

QZYVTransformerGallery::~QZYVTransformerGallery() = default;

void QZYVTransformerGallery::setupUi()
{
    setWindowTitle(tr("Transformer Gallery"));
    treeView = new QTreeView(this);
    treeView->setObjectName(QStringLiteral("TransformerGalleryTree"));
    treeView->setModel(itemModel);
    treeView->setAnimated(true);
    treeView->setHeaderHidden(true);
    treeView->setDragEnabled(true);
    // Rows can be dragged out of the tree, but nothing can be dropped on it.
    treeView->setDragDropMode(QAbstractItemView::DragOnly);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setIconSize(QSize(32, 16));

    // Created without a parent; it becomes a child of this widget when its row is added to the
    // layout below.
    searchCombo = new QZYVComboBox(QStringLiteral("Search"), nullptr);
    searchCombo->setEditable(true);
    // Keeps Enter from adding entries by itself; the list is filled from the stored queries only.
    searchCombo->setInsertPolicy(QComboBox::NoInsert);
    searchCombo->lineEdit()->setPlaceholderText(tr("Search"));
    searchCombo->lineEdit()->addAction(
        QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kGenericSearch)), QLineEdit::LeadingPosition);

    refreshButton = new QToolButton(this);
    refreshButton->setObjectName(QStringLiteral("TransformerGalleryRefresh"));
    refreshButton->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kGenericRefresh)));
    refreshButton->setToolTip(tr("Reload the transformers (Ctrl+Shift+R)"));
    refreshButton->setAutoRaise(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(treeView);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(searchCombo, 1);
    row->addWidget(refreshButton);
    layout->addLayout(row);
}

// --- recent lists ------------------------------------------------------------------------------------

QList<QString> QZYVTransformerGallery::recentItemHelper(const QString& group, const QString& itemFormat)
{
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(group);
    QList<QString> items;
    // Missing numbers are skipped, so gaps in the stored keys close up and the order stays newest
    // first.
    for (int i = 0; i < 10; ++i) {
        const QString key = itemFormat.arg(i);
        if (settings->contains(key))
            items.append(settings->value(key).toString());
    }
    return items;
}

void QZYVTransformerGallery::updateRecentItemHelper(const QString& value, const QString& group,
                                                    const QString& itemFormat)
{
    QList<QString> items = recentItemHelper(group, itemFormat);
    // Removing the value first moves a repeated entry to the front without doubling it: "B" added
    // to A, B gives B, A.
    items.removeAll(value);
    items.prepend(value);
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(group);
    // Clears the whole group before writing. With only keys 0 and 5 stored, the new list fills 0
    // to 2, and an old key 5 left behind would return as a duplicate.
    settings->remove(QString());
    // With ten entries stored, a new value makes eleven, and the oldest is not written back.
    for (int i = 0; i < items.size() && i < 10; ++i)
        settings->setValue(itemFormat.arg(i), items[i]);
    settings->endGroup();
}

QList<QString> QZYVTransformerGallery::recentQueries()
{
    return recentItemHelper(kSearchListGroup, kSearchListItem);
}

void QZYVTransformerGallery::updateRecentQueries(const QString& query)
{
    updateRecentItemHelper(query, kSearchListGroup, kSearchListItem);
}

QList<QString> QZYVTransformerGallery::recentTransformers()
{
    return recentItemHelper(kRecentListGroup, kRecentListItem);
}

void QZYVTransformerGallery::updateRecentTransformers(const QString& name)
{
    updateRecentItemHelper(name, kRecentListGroup, kRecentListItem);
}

// --- slots -------------------------------------------------------------------------------------------

void QZYVTransformerGallery::onTextChanged()
{
    const QString text = searchCombo->currentText();
    // An empty text is passed on too, so that the model learns the search was cleared; it is not
    // stored as a query.
    itemModel->search(text);
    if (text.isEmpty())
        return;
    searchRequested = true;
    updateRecentQueries(text);
    // Clearing and refilling the box would emit its change signal and enter this slot again.
    const QSignalBlocker blocker(searchCombo);
    // clear() empties the edit field as well, so the text and the cursor position are put back
    // afterwards and the user can go on typing.
    const int cursor = searchCombo->lineEdit()->cursorPosition();
    searchCombo->clear();
    searchCombo->addItems(recentQueries());
    searchCombo->setEditText(text);
    searchCombo->lineEdit()->setCursorPosition(cursor);
}

void QZYVTransformerGallery::onRefreshClicked()
{
    // A search result that is updated by the reload should not pull the view to the search folder,
    // since the user asked for no search here.
    searchRequested = false;
    // The same reload as Ctrl+Shift+R: packages, the Pellox catalogue and the transformers.
    TLToolsRefreshAction reload;
    reload.trigger();
}

void QZYVTransformerGallery::onActivated(const QModelIndex& index) const
{
    // Activation is ignored while the canvas is read-only; the same test guards deletion.
    if (!galleryCanvasReadOnly())
        itemModel->onActionTriggered(index, QZYVTgItem::Insert);
}

void QZYVTransformerGallery::onDeleteKeyPressed() const
{
    // Acts on the current row, whichever of the two delete keys was pressed.
    if (!galleryCanvasReadOnly())
        itemModel->onActionTriggered(treeView->currentIndex(), QZYVTgItem::DeleteDefinition);
}

void QZYVTransformerGallery::onSearchUpdated()
{
    // The flag is not reset here, so later updates move the view too until a refresh clears it.
    if (!searchRequested)
        return;
    const QModelIndex folder = itemModel->searchIndex();
    treeView->expand(folder);
    treeView->scrollTo(folder, QAbstractItemView::PositionAtTop);
}

void QZYVTransformerGallery::onTransformersReloaded()
{
    // Rebuilding replaces the rows and makes old indexes useless, so the state is recorded by
    // path. It must be saved before the rebuild and restored after it.
    QZYVTreeViewStateRecorder recorder(treeView, QZYVTgItemModel::PathRole);
    recorder.saveState();
    itemModel->rebuild(std::nullopt);
    recorder.restoreState();
}

void QZYVTransformerGallery::onTransformerDefinitionDeleted(const QString&) const
{
    // Only the catalogue is reloaded here; the tree is rebuilt in onTransformersReloaded.
    QZYVTgUtilities::instance()->loadTransformers();
}

void QZYVTransformerGallery::onTransformerUsed(const QString& name) const
{
    // The name is stored before the folder is rebuilt, so the new list is in place by then.
    updateRecentTransformers(name);
    itemModel->rebuildRecentFolder();
}

void QZYVTransformerGallery::onTransformerReloadRequested() const
{
    QZYVTgUtilities::instance()->loadTransformers();
}

void QZYVTransformerGallery::onReloadZyvPelloxTransformers()
{
    QZYVTreeViewStateRecorder recorder(treeView, QZYVTgItemModel::PathRole);
    recorder.saveState();
    // Rebuilds this one folder, both after a download and when the remote documents change; the
    // rest of the tree is left alone.
    itemModel->rebuildZyvPelloxFolder();
    recorder.restoreState();
}

// --- keys, help and menu ------------------------------------------------------------------------------

QString QZYVTransformerGallery::categoryOfFolderText(const QString& text)
{
    // Removes counts such as the one in "Filters (12)", giving "Filters". Only digits may stand in
    // the brackets, so "Web (HTTP) (3)" keeps its "(HTTP)".
    static const QRegularExpression count(QStringLiteral("\\s*\\([0-9]*\\)"));
    return QString(text).remove(count);
}

void QZYVTransformerGallery::onHelpKeyPressed() const
{
    const QModelIndex index = treeView->selectionModel()->currentIndex();
    const QList<QAction*> actions = itemModel->actions(index);
    // A row that offers actions is handled here even if none of them is a help action; a row
    // without actions is taken for a category folder.
    if (!actions.isEmpty()) {
        for (QAction* action : actions) {
            if (auto* help = qobject_cast<TransformerGalleryHelpAction*>(action)) {
                help->onTriggered();
                break;
            }
        }
        // The actions were made for this call and no menu takes them over, so they are deleted
        // here, after the help action has run.
        qDeleteAll(actions);
        return;
    }
    QZYVTgUtilities::instance()->showCategoryHelp(categoryOfFolderText(index.data().toString()));
}

// The caller owns the menu that is returned; null means there is nothing to offer at this
// position.
QMenu* QZYVTransformerGallery::contextMenu(const QPoint& pos) const
{
    const QList<QAction*> actions = itemModel->actions(treeView->indexAt(pos));
    if (actions.isEmpty())
        return nullptr;
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("TransformerGalleryContextMenu"));
    for (QAction* action : actions) {
        if (auto* zyvAction = qobject_cast<QZYVAction*>(action))
            zyvAction->updateState();
        // addAction does not take ownership, so the menu is made the parent and the actions are
        // deleted along with it.
        action->setParent(menu);
        menu->addAction(action);
    }
    return menu;
}

void QZYVTransformerGallery::onContextMenuRequested(const QPoint& pos, const QPoint& globalPos) const
{
    // exec returns only when the menu has closed, so the menu and its actions live through the
    // chosen action and are deleted afterwards.
    std::unique_ptr<QMenu> menu(contextMenu(pos));
    if (menu)
        menu->exec(globalPos);
}

bool QZYVTransformerGallery::eventFilter(QObject* object, QEvent* event)
{
    if (object != treeView && object != treeView->viewport())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            onDeleteKeyPressed();
            // Returning true keeps the key from the tree as well, even when a read-only canvas
            // made the deletion do nothing.
            return true;
        }
        if (key->matches(QKeySequence::HelpContents)) {
            onHelpKeyPressed();
            return true;
        }
        // Other keys go on to the tree, which needs them for moving between and opening rows.
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        onContextMenuRequested(menu->pos(), menu->globalPos());
        // The event counts as handled even when no menu appeared, so it is not passed on to the
        // tree.
        return true;
    }
    return false;
}

#include "moc_qzyvtransformergallery.cpp"
