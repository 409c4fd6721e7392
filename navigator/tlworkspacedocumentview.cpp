/*
 * Connects the navigator tree with its model and the canvas. A row selected while the tree has
 * focus moves the canvas, and selectObjectId() brings a canvas selection back to the tree.
 * Expansion is noted on the items and reported by signals, except while another tree's change is
 * being mirrored. Around a model reset the recorder saves the tree's state and restores it. Key,
 * clipboard and menu handlers first separate several selected rows from one, then choose between
 * the model, the canvas and the item itself.
 */
#include "tlworkspacedocumentview.h"

#include "actions/tldeletequestions.h"
#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentmodel.h"

#include "actions/duplicateaction.h"
#include "canvas/tlcanvas.h"
#include "document/clipboardmgr.h"
#include "operations/objectdeleteoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvtreeviewstaterecorder.h"
#include "wsmodel/tldoc.h"

#include <QApplication>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

const QString TLWorkspaceDocumentView::kNavigatorHelp = QStringLiteral("tl_navigator");

TLWorkspaceDocumentView::TLWorkspaceDocumentView(TLCanvas& canvas, QWidget* parent)
    : QTreeView(parent),
      canvas_(canvas)
{
    setObjectName(QStringLiteral("NavigatorTree"));
    // The model must be set before the connections below: setModel() creates the selection model
    // they use, and connects the view's own reset() to modelReset. Direct connections run in the
    // order they were made, so onAfterModelReset() restores the state after Qt has cleared it.
    model_ = new TLWorkspaceDocumentModel(*canvas.document(), this);
    setModel(model_);
    recorder_ = std::make_unique<QZYVTreeViewStateRecorder>(this, TLWorkspaceDocumentModel::UniqueIdentifierRole);
    // Limits the recorder to rows whose children are built already.
    recorder_->setFilter(
        [](const QModelIndex& index) { return index.data(TLWorkspaceDocumentModel::ChildrenBuiltRole).toBool(); });
    // Runs before expanded() is connected, so these first expansions do not reach onExpanded() and
    // emit no itemExpanded().
    expandIndices(model_->defaultExpandedIndices());
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TLWorkspaceDocumentView::onSelectionChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &TLWorkspaceDocumentView::onCustomContextMenuRequested);
    connect(this, &QAbstractItemView::clicked, this, &TLWorkspaceDocumentView::onClicked);
    connect(this, &QAbstractItemView::activated, this, &TLWorkspaceDocumentView::onDoubleClicked);
    connect(this, &QTreeView::expanded, this, &TLWorkspaceDocumentView::onExpanded);
    connect(this, &QTreeView::collapsed, this, &TLWorkspaceDocumentView::onCollapsed);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &TLWorkspaceDocumentView::onBeforeModelReset);
    connect(model_, &QAbstractItemModel::modelReset, this, &TLWorkspaceDocumentView::onAfterModelReset);
}

TLWorkspaceDocumentView::~TLWorkspaceDocumentView() = default;

// Gives null for an invalid index, such as a click below the last row; callers test for it.
TLWorkspaceDocumentItem* TLWorkspaceDocumentView::itemAt(const QModelIndex& index) const
{
    return index.isValid() ? model_->getItem(index) : nullptr;
}

void TLWorkspaceDocumentView::setSuperView(TLSuperDocView* view)
{
    model_->setSuperView(view);
}

void TLWorkspaceDocumentView::setReadOnly(bool readOnly)
{
    model_->setReadOnly(readOnly);
}

// The flag is set before the reset so that the rebuild already sees it; the two scheduled variants
// keep the same order.
void TLWorkspaceDocumentView::refresh(bool alwaysShowParamRefs)
{
    model_->setAlwaysShowParamRefs(alwaysShowParamRefs);
    model_->reset();
}

void TLWorkspaceDocumentView::scheduleRefresh(bool alwaysShowParamRefs)
{
    model_->setAlwaysShowParamRefs(alwaysShowParamRefs);
    model_->scheduleReset();
}

void TLWorkspaceDocumentView::scheduleRefreshIfChanged(bool alwaysShowParamRefs)
{
    model_->setAlwaysShowParamRefs(alwaysShowParamRefs);
    model_->scheduleResetIfChanged();
}

GlobalParameterMgr* TLWorkspaceDocumentView::globalParameterManager() const
{
    return model_->doc().globalParameterManager();
}

void TLWorkspaceDocumentView::onEmbeddedSearch(const QString& text)
{
    model_->setEmbeddedSearch(text);
}

void TLWorkspaceDocumentView::runSearchDialog()
{
    model_->runSearchDialog();
}

void TLWorkspaceDocumentView::expandIndices(const QList<QModelIndex>& indexes)
{
    for (const QModelIndex& index : indexes)
        expand(index);
}

// With forNavigation this is more than a lookup: the id may be that of the parent object, and the
// item may expand its object. Pass false where just the id is wanted.
unsigned long long TLWorkspaceDocumentView::objectId(const QModelIndex& index, bool forNavigation) const
{
    TLWorkspaceDocumentItem* item = itemAt(index);
    if (!item)
        return TLObject::INVALID_ID;
    if (!forNavigation)
        return item->objectID();
    const unsigned long long id = item->navigateToParentObject() ? item->parentObjectID() : item->objectID();
    if (id != TLObject::INVALID_ID && item->expandObjectWhenSelected())
        item->expandObject();
    return id;
}

// Rows without an object are left out, so the result can be shorter than the input and its
// positions need not match.
QList<unsigned long long> TLWorkspaceDocumentView::objectIds(const QList<QModelIndex>& indexes, bool forNavigation) const
{
    QList<unsigned long long> ids;
    for (const QModelIndex& index : indexes)
        if (const unsigned long long id = objectId(index, forNavigation); id != TLObject::INVALID_ID)
            ids.append(id);
    return ids;
}

void TLWorkspaceDocumentView::navigateToIndex(const QModelIndex& index)
{
    const unsigned long long id = objectId(index, true);
    if (id == TLObject::INVALID_ID)
        return;
    canvas_.centerObject(id);
    canvas_.selectObject(id);
}

// Centres on the first object and selects them all. With no objects it returns early, leaving the
// canvas selection as it is.
void TLWorkspaceDocumentView::navigateToIndices(const QList<QModelIndex>& indexes)
{
    const QList<unsigned long long> ids = objectIds(indexes, true);
    if (ids.isEmpty())
        return;
    canvas_.centerObject(ids.first());
    canvas_.selectObjects(ids);
}

// Without focus the selection was set by code, for instance by selectObjectId(), and must not
// drive the canvas in turn.
void TLWorkspaceDocumentView::onSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (!hasFocus() || selected.isEmpty())
        return;
    const QModelIndex current = selected.first().topLeft();
    TLWorkspaceDocumentItem* item = itemAt(current);
    if (!item)
        return;
    navigateToIndex(current);
    // Comes second on purpose: if the row has navigable children, their objects replace the
    // selection just made for the row itself; if it has none, that selection stays.
    navigateToIndices(model_->navigableChildren(current));
    item->onSelected();
    // Several rows may be selected only if every index in the first newly selected range allows
    // it; one refusal puts the tree back to single selection.
    bool multiple = true;
    for (const QModelIndex& index : selected.first().indexes())
        multiple = multiple && model_->allowMultipleSelection(index);
    const QAbstractItemView::SelectionMode mode = multiple ? ExtendedSelection : SingleSelection;
    if (mode != selectionMode()) {
        setSelectionMode(mode);
        // Changing the mode does not deselect anything, so the other rows are dropped here. This
        // calls the handler again, but the current row was selected already, so the nested call
        // gets an empty selection and returns.
        if (mode == SingleSelection)
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
}

// An id the model finds no row for leaves the tree's selection unchanged.
void TLWorkspaceDocumentView::selectObjectId(const unsigned long long& id)
{
    const QModelIndex index = model_->selectObjectId(id, selectionModel()->selectedIndexes());
    if (!index.isValid())
        return;
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the keyboard position without touching the selection made in the line above.
    // scrollTo() then also opens any collapsed parents of the row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TLWorkspaceDocumentView::onClicked(const QModelIndex& index)
{
    TLWorkspaceDocumentItem* item = itemAt(index);
    if (item && item->enabled())
        item->onClicked();
}

// Connected to activated(), so besides a double click a Return key that keyPressEvent() passes on
// can end up here, depending on the platform.
void TLWorkspaceDocumentView::onDoubleClicked(const QModelIndex& index)
{
    TLWorkspaceDocumentItem* item = itemAt(index);
    if (!item || !item->enabled())
        return;
    const unsigned long long id = objectId(index, true);
    if (id != TLObject::INVALID_ID)
        canvas_.zoomToObject(id, 100);
    item->onDoubleClicked();
}

void TLWorkspaceDocumentView::onExpanded(const QModelIndex& index)
{
    TLWorkspaceDocumentItem* item = itemAt(index);
    if (!item)
        return;
    // The item records its state even while mirroring; just the signal is held back.
    item->setExpanded(true);
    if (!mirroring_)
        Q_EMIT itemExpanded(item);
}

void TLWorkspaceDocumentView::onCollapsed(const QModelIndex& index)
{
    TLWorkspaceDocumentItem* item = itemAt(index);
    if (!item)
        return;
    item->setExpanded(false);
    if (!mirroring_)
        Q_EMIT itemCollapsed(item);
}

void TLWorkspaceDocumentView::onSyncExpanded(const TLWorkspaceDocumentItem* item)
{
    syncExpansion(item, true);
}

void TLWorkspaceDocumentView::onSyncCollapsed(const TLWorkspaceDocumentItem* item)
{
    syncExpansion(item, false);
}

// The item belongs to another tree, so its row here is found by unique identifier, not by pointer.
// Does nothing if this tree has no such row.
void TLWorkspaceDocumentView::syncExpansion(const TLWorkspaceDocumentItem* item, bool expand)
{
    if (!item)
        return;
    const QModelIndex index = model_->indexFromUniqueIdentifier(item->uniqueIdentifier());
    if (!index.isValid())
        return;
    // setExpanded() emits expanded() or collapsed() before it returns. The flag, set around it,
    // stops those handlers from reporting a change that came from outside.
    mirroring_ = true;
    // Set directly as well, because Qt emits nothing for a row that is already in the wanted
    // state, and the handler would then not run.
    model_->getItem(index)->setExpanded(expand);
    setExpanded(index, expand);
    mirroring_ = false;
}

void TLWorkspaceDocumentView::onBeforeModelReset()
{
    recorder_->saveState();
}

void TLWorkspaceDocumentView::onAfterModelReset()
{
    // Restoring selects rows again; that must not move the canvas, so the focus test of the
    // selection handler is side-stepped by blocking the selection signals meanwhile.
    const bool blocked = selectionModel()->blockSignals(true);
    recorder_->restoreState();
    selectionModel()->blockSignals(blocked);
    // Opened after the restore, so these rows end up open even if they were saved as collapsed.
    for (const QModelIndex& index : model_->autoExpandedIndices())
        expand(index);
}

// Picks one of three menus: the model's for two or more selected rows, the canvas's for an object
// that is not inside a collapsed container, and the item's own for everything else.
void TLWorkspaceDocumentView::onCustomContextMenuRequested(const QPoint& point)
{
    const QModelIndex index = indexAt(point);
    TLWorkspaceDocumentItem* item = itemAt(index);
    if (!item || !item->enabled())
        return;
    std::unique_ptr<QMenu> menu;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() >= 2) {
        menu = model_->multipleSelectionContextMenu(selected);
    } else {
        const unsigned long long id = item->objectID();
        if (id != TLObject::INVALID_ID && !canvas_.objectInCollapsedContainer(id)) {
            canvas_.selectObject(id);
            menu.reset(canvas_.createObjectMenu(id));
        } else {
            menu = item->contextMenu();
            // An item may return a menu with no actions, or with just separators and hidden ones.
            // Such a menu is dropped so that no empty popup appears.
            bool visible = false;
            if (menu)
                for (QAction* action : menu->actions())
                    visible = visible || (action->isVisible() && !action->isSeparator());
            if (!visible)
                menu.reset();
        }
    }
    if (!menu)
        return;
    menu->setObjectName(QStringLiteral("NavigatorContextMenu"));
    // exec() blocks until the menu closes, so the unique_ptr keeps it alive for as long as it is
    // shown.
    menu->exec(viewport()->mapToGlobal(point));
}

// Delete, Backspace and Help are always consumed here. Return is consumed only if the selected
// item handles it; otherwise it goes on to QTreeView.
void TLWorkspaceDocumentView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        onDeleteKeyPressed();
        return;
    }
    if (event->matches(QKeySequence::HelpContents)) {
        onHelpKeyPressed();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        if (!selected.isEmpty())
            if (TLWorkspaceDocumentItem* item = itemAt(selected.first()); item && item->onEnterPressed())
                return;
    }
    QTreeView::keyPressEvent(event);
}

void TLWorkspaceDocumentView::onDeleteKeyPressed()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // A single user parameter takes the same path as a multiple selection, so the checks below
    // apply to one row of any other kind.
    if (selected.size() >= 2 || model_->isSingleUserParameter(selected)) {
        model_->deleteIndices(selected);
        return;
    }
    TLWorkspaceDocumentItem* item = itemAt(selected.first());
    if (!item || item->readOnly())
        return;
    const unsigned long long id = item->objectID();
    // The canvas can answer only for a real object id; a row without one has to answer for itself.
    const bool hidden = id == TLObject::INVALID_ID ? item->inCollapsedContainer() : canvas_.objectInCollapsedContainer(id);
    if (hidden) {
        const bool loops = ui::core::SettingsManager::dataProcessingLoopsEnabled();
        qzyvmessagebox_optargs::ShowInformation options;
        options.title = tr("Cannot delete object");
        options.informativeText = loops ? tr("To delete objects in collapsed container, expand the container")
                               : tr("To delete objects in collapsed bookmark, expand the bookmark");
        QZYVMessageBox::showInformation(this,
                                        loops ? tr("Cannot delete objects in collapsed container")
                                              : tr("Cannot delete objects in collapsed bookmark"),
                                        options);
        return;
    }
    TLDoc& doc = model_->doc();
    // An operation is used only for an object that is its own topLevelObject(). If id 12 has
    // top-level object 7, the test fails, object 12 is still there afterwards, and the item's
    // onDeletePressed() handles it.
    if (id != TLObject::INVALID_ID && doc.objectWithID(id) && doc.objectWithID(id)->topLevelObject() == doc.objectWithID(id)) {
        auto* op = new ObjectDeleteOperation(&doc, QList<unsigned long long>{id}, false);
        TLDeleteQuestions::ask(*op);
        op->setDescription(tr("Delete"));
        op->execute(false);
    }
    // The canvas left the object in place (not a canvas object of its own, or nothing to delete):
    // the item does it.
    if (doc.objectWithID(id))
        item->onDeletePressed();
}

// Tries the most specific copy first: the model for several rows or a user parameter, then the
// object itself, then the item's own onCopied(). Only if that declines is the displayed text
// copied.
void TLWorkspaceDocumentView::onCopy()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (selected.size() >= 2 || model_->isSingleUserParameter(selected)) {
        model_->copyIndices(selected);
        return;
    }
    TLWorkspaceDocumentItem* item = itemAt(selected.first());
    if (!item)
        return;
    const unsigned long long id = item->objectID();
    if (id != TLObject::INVALID_ID) {
        ClipboardMgr::copy(&model_->doc(), {id});
        return;
    }
    if (!item->onCopied())
        ClipboardMgr::copyPlainText(item->display());
}

// Unlike copying, this does not stop at an empty selection: the model works out the group from the
// clipboard data and whatever is selected.
void TLWorkspaceDocumentView::onPaste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const QString group = model_->pasteParameterGroup(data, selectionModel()->selectedIndexes());
    ClipboardMgr::pasteParameter(&model_->doc(), group);
}

void TLWorkspaceDocumentView::onDuplicate()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (model_->duplicateIndex(selected.first()))
        return;
    // Not a user parameter: the canvas duplicates its selection.
    DuplicateAction action(&canvas_, {}, nullptr);
    action.activate(QAction::Trigger);
}

// Climbs from the selected row to the root and takes the first help key that is not empty. Rows
// standing for an object are passed over, so a transformer row leads to the help of a folder above
// it. If no row has a key, the navigator's general page is shown.
void TLWorkspaceDocumentView::onHelpKeyPressed()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    QString context;
    for (TLWorkspaceDocumentItem* item = itemAt(selected.first()); item && context.isEmpty(); item = item->parentItem())
        if (item->objectID() == TLObject::INVALID_ID)
            context = item->helpContext();
    if (context.isEmpty())
        context = kNavigatorHelp;
    if (QZYVHelpAssistant* help = QZYVHelpAssistant::instance())
        help->showHelp(context);
}

// The model decides first; a refused position is ignored without reaching QTreeView's own drag
// handling.
void TLWorkspaceDocumentView::dragMoveEvent(QDragMoveEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (model_->acceptDragMove(event->mimeData(), index))
        QTreeView::dragMoveEvent(event);
    else
        event->ignore();
}

#include "moc_tlworkspacedocumentview.cpp"
