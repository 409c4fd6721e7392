/*
 * Shows a parameter form for whatever is selected on the current canvas and settles its unapplied
 * edits before the selection, canvas or visibility changes. Selection signals lead to
 * selectionChanged, which keeps the present item if it still fits or builds a new one, and
 * updateDialogFromView then puts that item's view, actions and validator into the dock. Edits set
 * modified_, on which Apply and Reset depend, and endEdits decides whether they are applied,
 * dropped or kept. The flags suppressed_, navigating_ and rebuilding_ keep the dock from reacting
 * to its own changes. A view must be taken out before its item is deleted, since takeOutView still
 * asks the item for its validator.
 */
#include "editors/tlnodedetailsdlg.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "catalogue/transformercfg.h"
#include "editors/qzyvmodifiedvalidator.h"
#include "editors/tlmultinodedetailsitem.h"
#include "editors/tlnodedetailsitem.h"
#include "navigator/tlsuperdocview.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlrunaction.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvmessagebox_optargs.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The object ids of the scene's selected items, in selection order; items without an object give
// INVALID_ID when `withInvalid`, else nothing.
QList<unsigned long long> detailsDockSelectedIds(const QList<QGraphicsItem*>& items, bool withInvalid)
{
    QList<unsigned long long> ids;
    for (QGraphicsItem* item : items) {
        auto* graphics = dynamic_cast<TLGraphicsItem*>(item);
        TLObjProps* info = graphics ? graphics->objectInfo() : nullptr;
        // With selected items for object 12, for no object and for object 15, the result is [12,
        // INVALID_ID, 15] when withInvalid is set and [12, 15] when it is not. The first form
        // keeps one id per selected item.
        if (info)
            ids.append(info->objectID());
        else if (withInvalid)
            ids.append(TLObject::INVALID_ID);
    }
    return ids;
}

} // namespace

TLNodeDetailsDlg::TLNodeDetailsDlg(TLSuperDocView* view, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ParameterEditor"));
    setWindowTitle(tr("Parameter Editor"));

    stack_ = new QStackedWidget(this);
    // An ignored horizontal policy keeps the stack's pages out of the layout's width hint, so
    // sizeHint adds the width of the shown page itself.
    stack_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    apply_ = buttons->button(QDialogButtonBox::Ok);
    apply_->setText(tr("Apply"));
    apply_->setObjectName(QStringLiteral("applyButton"));
    reset_ = buttons->button(QDialogButtonBox::Cancel);
    reset_->setText(tr("Reset"));
    reset_->setObjectName(QStringLiteral("resetButton"));
    // The buttons act on the dock's item, never close anything.
    disconnect(buttons, nullptr, nullptr, nullptr);
    message_ = new QLabel(tr("No Item selected"), this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The message has to be the first page, because showNoDetails selects it by index 0.
    stack_->addWidget(message_);

    modified_ = new QZYVModifiedValidator(this);
    applyFields_ = new ui::param::model::ValidateFields(this);
    resetFields_ = new ui::param::model::ValidateFields(this);
    // Both buttons depend on the modified flag. Apply also depends on the item's validator, which
    // updateDialogFromView adds to applyFields_ and takeOutView removes.
    applyFields_->add(modified_);
    resetFields_->add(modified_);
    new QZYVEnableWhenValid(reset_, resetFields_);
    new QZYVEnableWhenValid(apply_, applyFields_);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("detailsToolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    forward_ = new QAction(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kToolbarNext)),
                           QString(), this);
    forward_->setObjectName(QStringLiteral("forward"));
    forward_->setToolTip(tr("Go to next selection."));
    forward_->setShortcuts(QKeySequence::Forward);
    forward_->setEnabled(false);
    back_ = new QAction(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kToolbarPrev)), QString(),
                        this);
    back_->setObjectName(QStringLiteral("back"));
    back_->setToolTip(tr("Go to prior selection."));
    back_->setShortcuts(QKeySequence::Back);
    back_->setEnabled(false);
    toolBar_->addAction(back_);
    toolBar_->addAction(forward_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar_);
    layout->addWidget(stack_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons);
    layout->addLayout(row);
    layout->addStretch(1);

    if (view)
        connect(view, &TLSuperDocView::currentCanvasChanged, this, &TLNodeDetailsDlg::onCanvasChanged);
    connect(back_, &QAction::triggered, this, &TLNodeDetailsDlg::back);
    connect(forward_, &QAction::triggered, this, &TLNodeDetailsDlg::forward);
    connect(apply_, &QPushButton::clicked, this, &TLNodeDetailsDlg::onApply);
    connect(reset_, &QPushButton::clicked, this, &TLNodeDetailsDlg::onDiscardChanges);

    onCanvasChanged(view ? view->currentCanvas() : nullptr);
    if (!canvas_) {
        // No canvas yet: the toolbar stays hidden until one comes.
        toolBar_->hide();
        showNoDetails(QString());
    }
}

TLNodeDetailsDlg::~TLNodeDetailsDlg()
{
    for (const QMetaObject::Connection& connection : std::as_const(canvasConnections_))
        disconnect(connection);
    // The view and validator leave the dock while item_ can still be asked for them.
    takeOutView();
    delete item_;
    item_ = nullptr;
}

bool TLNodeDetailsDlg::isEditing() const
{
    return modified_->modified();
}

void TLNodeDetailsDlg::setModified(bool modified)
{
    // Validating right after the change brings whatever listens to modified_, such as the two
    // buttons, up to date with the flag.
    modified_->setModified(modified);
    modified_->validate();
}

void TLNodeDetailsDlg::showNoDetails(const QString& text)
{
    message_->setText(text);
    stack_->setCurrentIndex(0);
    updateGeometry(); // the form shown decides the width the dock asks for
    apply_->hide();
    reset_->hide();
}

void TLNodeDetailsDlg::resetToolBar()
{
    // Only the item's entries go: back and forward stay, so that nothing is made while the window
    // around the panel may be closing.
    for (QAction* action : toolBar_->actions())
        if (action != back_ && action != forward_) {
            // actions() returns a list of its own, so removing from the toolbar does not disturb
            // this loop.
            toolBar_->removeAction(action);
            if (action->parent() == toolBar_) // a separator the toolbar made
                action->deleteLater();
        }
    if (!toolBar_->actions().contains(back_))
        toolBar_->addAction(back_);
    if (!toolBar_->actions().contains(forward_))
        toolBar_->addAction(forward_);
}

void TLNodeDetailsDlg::onCanvasChanged(TLCanvas* canvas)
{
    if (canvas == canvas_)
        return;
    // Edits end while canvas_ is still the old canvas, because endEdits takes the document and the
    // read-only state from it. The user is not offered a way to stay, as the canvas has already
    // changed.
    endEdits(false);
    forwardList_.clear();
    backList_.clear();
    for (const QMetaObject::Connection& connection : std::as_const(canvasConnections_))
        disconnect(connection);
    canvasConnections_.clear();
    canvas_ = canvas;
    // The item goes even if the new canvas is null or a start page; in those cases the dock stays
    // on an empty message with its toolbar hidden.
    resetOnItemChange();
    toolBar_->hide();
    showNoDetails(QString());
    if (!canvas || TLSuperDocView::isStartpageWidget(canvas))
        return;
    toolBar_->show();
    if (TLDoc* doc = canvas->document()) {
        if (TLDocAppNotifier* notifier = doc->appNotifier()) {
            canvasConnections_.append(
                connect(notifier, &TLDocAppNotifier::objectsModified, this, &TLNodeDetailsDlg::onObjModified));
            canvasConnections_.append(
                connect(notifier, &TLDocAppNotifier::objectsRemoved, this, &TLNodeDetailsDlg::onObjRemoved));
        }
    }
    // The queued connection runs the slot from the event loop, after the code that changed the
    // selection has returned, so the item is not deleted in the middle of that code.
    canvasConnections_.append(connect(canvas->sceneController(), &TLCanvasSceneController::selectionChanged, this,
                                      &TLNodeDetailsDlg::selectionChanged, Qt::QueuedConnection));
    // The new canvas may already have a selection, for which no signal will come.
    selectionChanged();
}

QSize TLNodeDetailsDlg::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (const QWidget* shown = stack_ ? stack_->currentWidget() : nullptr) {
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        // With a page hint of 300, a page minimum of 340 and side margins of 9 each, the dock asks
        // for at least 340 + 18 = 358, or for the base hint if that is wider.
        const int wanted = std::max(shown->sizeHint().width(), shown->minimumSizeHint().width());
        hint.setWidth(std::max(hint.width(), wanted + margins.left() + margins.right()));
    }
    return hint;
}

// Brings the item into line with the scene's selection. It first tries to keep the present item,
// which also keeps its form and pending edits, and rebuilds only when none of the three checks
// fits.
void TLNodeDetailsDlg::selectionChanged()
{
    if (!canvas_)
        return;
    // A hidden dock holds no item. The reset here drops unapplied edits, so hideEvent ends them
    // first; showEvent calls this method again to build the item.
    if (!isVisible()) {
        if (item_) {
            resetOnItemChange();
            showNoDetails(tr("No Item selected"));
        }
        return;
    }
    const QList<QGraphicsItem*> selected = canvas_->scene() ? canvas_->scene()->selectedItems() : QList<QGraphicsItem*>();

    if (item_) {
        const QList<unsigned long long> objectIds = detailsDockSelectedIds(selected, false);
        QList<unsigned long long> detailIds;
        // Several objects may share one details id: if 7 and 8 both map to 7, the item is offered
        // [7] rather than [7, 7].
        for (unsigned long long id : objectIds) {
            const unsigned long long detail = TLNodeDetailsItem::getNodeDetailIdForId(id, canvas_);
            if (!detailIds.contains(detail))
                detailIds.append(detail);
        }
        // An item that can take over the new selection does so itself. current_ is then set
        // directly, so this step adds no entry to the back list.
        if (item_->adjustItems(detailIds)) {
            current_ = objectIds;
            // Navigation, if any, ends here without a rebuild.
            navigating_ = false;
            return;
        }
        const QList<unsigned long long>& own = item_->ids();
        // The one selected object already has its details shown, possibly under another id, so
        // only the history is updated.
        if (selected.size() == 1 && objectIds.size() == 1 && own.size() == 1
            && own.first() == TLNodeDetailsItem::getNodeDetailIdForId(objectIds.first(), canvas_)) {
            navigating_ = false;
            setSelectionId({objectIds.first()});
            return;
        }
        // An item whose first id is INVALID_ID can stay when nothing is selected.
        if (selected.isEmpty() && !own.isEmpty() && own.first() == TLObject::INVALID_ID) {
            navigating_ = false;
            setSelectionId({});
            return;
        }
    }

    // endEdits may open a message box or process events, and both can deliver another selection
    // change during a rebuild. That nested call must not delete or replace the item being worked
    // on.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    // A move through the history has already ended the edits in navigate. While suppressed_ is
    // set, as after the removal of the shown object, they are not applied or reported at all.
    if (navigating_)
        navigating_ = false;
    else if (!suppressed_)
        endEdits(false);
    resetOnItemChange();
    // Items without an object are kept here as INVALID_ID, so that the choice of details item
    // takes them into account.
    QList<unsigned long long> ids = detailsDockSelectedIds(selected, true);
    setSelectionId(ids);
    item_ = TLNodeDetailsItem::getDetailItemForIds(ids, canvas_, this);
    if (item_) {
        setSelectionId(item_->ids());
        connect(item_, &TLNodeDetailsItem::viewModified, this, &TLNodeDetailsDlg::onQueryModified);
        connect(item_, &TLNodeDetailsItem::movingFromItem, this, &TLNodeDetailsDlg::onChangeMultiView);
        connect(item_, &TLNodeDetailsItem::newDisplayItem, this, &TLNodeDetailsDlg::updateDialogFromView);
        updateDialogFromView();
    } else {
        showNoDetails(QString());
    }
    rebuilding_ = false;
    canvas_->setFocus(Qt::OtherFocusReason);
}

// Fits the dock to what item_ shows now. It runs after a rebuild, when the item announces a new
// display item and when the read-only state changes, so it must cope with a view that is already
// in the stack.
void TLNodeDetailsDlg::updateDialogFromView()
{
    if (!item_)
        return;
    if (QWidget* view = item_->getViewWidget(readOnly_)) {
        if (view != shownView_) {
            // A new view (a multi-selection switch): the old one leaves the stack.
            if (shownView_)
                stack_->removeWidget(shownView_);
            view->setParent(this);
            stack_->addWidget(view);
            shownView_ = view;
        }
        stack_->setCurrentWidget(view);
        updateGeometry(); // the form shown decides the width the dock asks for
    }
    resetToolBar();
    const QList<QAction*> actions = item_->actions(readOnly_);
    if (!actions.isEmpty())
        toolBar_->addSeparator();
    for (QAction* action : actions) {
        // A null entry in the item's action list stands for a separator.
        if (!action) {
            toolBar_->addSeparator();
            continue;
        }
        toolBar_->addAction(action);
        if (auto* run = qobject_cast<TLRunAction*>(action))
            run->updateObjectHighlighter();
    }
    apply_->setVisible(item_->showApply() && !readOnly_);
    reset_->setVisible(item_->showReset() && !readOnly_);
    // Filling the form is not an edit, so the flag is cleared once the view is in place.
    setModified(false);
    if (ui::param::model::Validator* validator = item_->validator())
        applyFields_->add(validator);
}

// Undoes what updateDialogFromView set up. Clearing the parent keeps the dock from destroying the
// view as its child, and the validator must be removed while item_ still returns the same one.
void TLNodeDetailsDlg::takeOutView()
{
    if (shownView_) {
        stack_->removeWidget(shownView_);
        shownView_->hide();
        shownView_->setParent(nullptr);
    }
    shownView_ = nullptr;
    if (item_)
        if (ui::param::model::Validator* validator = item_->validator())
            applyFields_->remove(validator);
}

void TLNodeDetailsDlg::resetOnItemChange()
{
    setModified(false);
    if (item_) {
        takeOutView();
        TLNodeDetailsItem* item = item_;
        // item_ is cleared before the delete, so a slot that runs during the destruction finds no
        // item instead of a half-destroyed one.
        item_ = nullptr;
        delete item;
    }
    apply_->setVisible(true);
    reset_->setVisible(true);
    resetToolBar();
    // This also ends the suppression that onObjRemoved leaves set.
    suppressed_ = false;
}

void TLNodeDetailsDlg::onQueryModified()
{
    if (suppressed_)
        return;
    setModified(true);
    if (item_) {
        apply_->setVisible(item_->showApply() && !readOnly_);
        reset_->setVisible(item_->showReset() && !readOnly_);
    }
}

// Needs a non-null item_; both callers check it. suppressed_ stays set through processEvents, so
// change notices caused by applying, even queued ones, neither mark the form as modified nor reach
// processModifications.
void TLNodeDetailsDlg::applyNow()
{
    setModified(false);
    suppressed_ = true;
    item_->applyChanges();
    QCoreApplication::processEvents();
    suppressed_ = false;
}

void TLNodeDetailsDlg::onApply()
{
    if (item_)
        applyNow();
}

void TLNodeDetailsDlg::onDiscardChanges()
{
    // With the item gone, selectionChanged cannot keep it and builds a fresh form from the
    // objects' stored values.
    resetOnItemChange();
    selectionChanged();
}

// Returns true when the caller may go on. Valid edits are applied without asking; invalid ones are
// lost, unless userMayStay is set and the user cancels, which is the one way to get false.
bool TLNodeDetailsDlg::endEdits(bool userMayStay)
{
    if (!item_ || !isEditing())
        return true;
    if (applyFields_->isValid()) {
        applyNow();
        setModified(false);
        return true;
    }
    // On a read-only canvas, edits that cannot be applied are dropped without a message.
    if (canvas_ && canvas_->isReadOnly()) {
        setModified(false);
        return true;
    }
    bool result = true;
    const QList<unsigned long long> visible = item_->visibleObjectIds();
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // If the shown object no longer exists there is no name to report, and the edits are dropped
    // silently.
    TLObject* object = !visible.isEmpty() && doc ? doc->objectWithID(visible.first()) : nullptr;
    if (object) {
        const QString text = tr("Parameter Editor had modifications for '%0' that were not applied because you left "
                                "some fields invalid.")
                                 .replace(QStringLiteral("%0"), object->name());
        if (userMayStay) {
            qzyvmessagebox_optargs::ShowOkCancel options;
            options.informativeText = tr("These edits will be lost.  Do you wish to continue?");
            result = QZYVMessageBox::showOkCancel(this, text, options);
        } else {
            QZYVMessageBox::showError(this, text);
        }
    }
    if (result)
        setModified(false);
    return result;
}

void TLNodeDetailsDlg::setSelectionId(const QList<unsigned long long>& ids)
{
    if (navigating_)
        return;
    // Both lists have their newest entry first. With [3] current and [[1]] behind it, selecting
    // [7] gives a back list of [[3], [1]] and empties the forward list. Selecting the same ids
    // again changes neither.
    if (ids != current_) {
        backList_.prepend(current_);
        current_ = ids;
        forwardList_.clear();
    }
    refreshHistoryActions();
}

void TLNodeDetailsDlg::refreshHistoryActions()
{
    back_->setEnabled(!backList_.isEmpty());
    forward_->setEnabled(!forwardList_.isEmpty());
}

bool TLNodeDetailsDlg::purgeInvalidItems(QList<unsigned long long>& ids) const
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    // Going from the end keeps removeAt from shifting ids not yet checked. If 9 no longer exists,
    // [5, 9, 12] becomes [5, 12] and the result is true; without a document the list is emptied
    // and the result is false.
    for (qsizetype i = ids.size() - 1; i >= 0; --i)
        if (!doc || !doc->objectWithID(ids.at(i)))
            ids.removeAt(i);
    return !ids.isEmpty();
}

// Moves one step through the history, for back and forward alike, with the two lists swapped.
// Entries whose objects are all gone are skipped and not put back into either list.
void TLNodeDetailsDlg::navigate(QList<QList<unsigned long long>>& from, QList<QList<unsigned long long>>& to,
                                QAction* action)
{
    // If the user chooses to stay with invalid edits, both lists and the selection remain as they
    // were.
    if (!endEdits(true))
        return;
    // Set before the selection changes, so that the selectionChanged call that follows, which
    // clears it, treats the change as navigation.
    navigating_ = true;
    action->setEnabled(false);
    if (from.isEmpty()) {
        navigating_ = false;
        return;
    }
    QList<unsigned long long> entry = from.takeFirst();
    bool found = purgeInvalidItems(entry);
    while (!found && !from.isEmpty()) {
        entry = from.takeFirst();
        found = purgeInvalidItems(entry);
    }
    if (!found) {
        // Nothing left to go to: navigation ends here, and the next rebuild settles edits as usual.
        navigating_ = false;
        refreshHistoryActions();
        return;
    }
    // Going back from [7] with [[3], [1]] behind it leaves [[1]] in the back list, makes [3]
    // current and puts [7] at the front of the forward list.
    to.prepend(current_);
    current_ = entry;
    if (canvas_)
        canvas_->selectObjects(entry);
    refreshHistoryActions();
}

void TLNodeDetailsDlg::back()
{
    navigate(backList_, forwardList_, back_);
}

void TLNodeDetailsDlg::forward()
{
    navigate(forwardList_, backList_, forward_);
}

void TLNodeDetailsDlg::onObjModified(const TLDocAppNotifier::ModificationSet& modifications)
{
    if (suppressed_ || !item_)
        return;
    // Values the item refreshes here would otherwise come back through viewModified and count as
    // user edits.
    suppressed_ = true;
    bool reset = false;
    item_->processModifications(isEditing(), modifications, reset);
    suppressed_ = false;
    // The item asks for a rebuild through reset. Resetting first clears the modified flag, so
    // selectionChanged does not try to apply the old form.
    if (reset) {
        resetOnItemChange();
        selectionChanged();
    }
}

void TLNodeDetailsDlg::onObjRemoved(const QList<unsigned long long>& ids)
{
    if (!item_)
        return;
    const QList<unsigned long long> visible = item_->visibleObjectIds();
    // When the one object shown is removed, its edits have nowhere to go. suppressed_ stays set
    // until resetOnItemChange, so the next rebuild skips endEdits.
    if (visible.size() == 1 && ids.contains(visible.first()))
        suppressed_ = true;
}

// Runs while the multi-selection item is still emitting movingFromItem, so refuseMove takes effect
// before it moves on, and takeOutView still gets the validator of the entry being left.
void TLNodeDetailsDlg::onChangeMultiView()
{
    if (!item_)
        return;
    if (!endEdits(true)) {
        // The user stays with the pending edits: the multi-selection item keeps its inner item.
        if (auto* multi = qobject_cast<TLMultiNodeDetailsItem*>(item_))
            multi->refuseMove();
        return;
    }
    takeOutView();
}

void TLNodeDetailsDlg::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateDialogFromView();
}

void TLNodeDetailsDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window; the
    // item was kept, so nothing needs building.
    if (!event->spontaneous())
        selectionChanged();
    apply_->setText(tr("Apply"));
    reset_->setText(tr("Reset"));
}

void TLNodeDetailsDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // Edits must end before selectionChanged, which discards the item once the dock is no longer
    // visible.
    endEdits(false);
    selectionChanged();
}

void TLNodeDetailsDlg::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() != Qt::Key_F1 && event->key() != Qt::Key_Help) || !item_)
        return;
    const QList<unsigned long long> visible = item_->visibleObjectIds();
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    TLObject* object = !visible.isEmpty() && doc ? doc->objectWithID(visible.first()) : nullptr;
    if (!object) {
        event->accept();
        return;
    }
    QString context;
    // Help is available for transformer nodes whose configuration lists help contexts, and the
    // first context is used. For other objects context stays empty and no help opens.
    if (auto* node = dynamic_cast<TLTransformerNode*>(object))
        if (const TransformerCfg* cfg = node->transformerCfg(); cfg && !cfg->getHelpContexts().isEmpty())
            context = cfg->getHelpContexts().first().first;
    if (context.isEmpty())
        return;
    QZYVHelpAssistant::instance()->showHelp(context);
    event->accept();
}

#include "moc_tlnodedetailsdlg.cpp"
