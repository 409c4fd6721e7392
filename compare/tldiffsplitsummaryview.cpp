/*
 * Shows the summary of one document of a comparison in a left and a right list with the copy
 * toolbar between them, and runs the merge from right to left. onActiveDocChanged() switches
 * documents: it builds the models and views on first use, keeps them under the document's title
 * and brings them to the front of both stacks. Selection, property and merge calls then find the
 * shown set through activeSummaryViews(). Filters reach the views of every document built so far,
 * while counts, filtered objects and the copy action follow the active one alone.
 */
#include "compare/tldiffsplitsummaryview.h"

#include "actions/tldeletequestions.h"
#include "compare/tldiffcopytoleftaction.h"
#include "compare/tldiffrecord.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummaryfilterwidget.h"
#include "compare/tldiffsummaryview.h"
#include "compare/tlitemviewsynchronizer.h"
#include "compare/tldifftoolbar.h"
#include "operations/objectdeleteoperation.h"
#include "operations/tlmergeoperation.h"
#include "widgets/qzyvconfigurelayoutsizepolicies.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QSet>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <optional>

namespace diff = ui::wksp::diff;

TLDiffSplitSummaryView::TLDiffSplitSummaryView(const diff::SuperDocumentDiff& comparison, const Callbacks& callbacks,
                                               const QString& beforeTitle, const QString& afterTitle,
                                               QZYVDialog* filterDialog, bool leftReadOnly, QWidget* parent)
    : QWidget(parent), callbacks_(callbacks), comparison_(comparison), beforeTitle_(beforeTitle),
      afterTitle_(afterTitle), leftReadOnly_(leftReadOnly)
{
    // Stacks, labels, filter widget and copy action must exist before the first
    // onActiveDocChanged() below, which uses each of them.
    leftStack_ = new QStackedWidget(this);
    rightStack_ = new QStackedWidget(this);
    leftIdenticalLabel_ = new QZYVLabel(QStringLiteral("SummaryIdenticalLeftLabel"), this);
    leftIdenticalLabel_->setOpenExternalLinks(true);
    leftIdenticalLabel_->setWordWrap(true);
    rightIdenticalLabel_ = new QZYVLabel(QStringLiteral("SummaryIdenticalRightLabel"), this);
    summaryToolBar_ = new TLDiffToolBar(TLDiffToolBar::SummaryToolBar, this);
    filterWidget_ = new TLDiffSummaryFilterWidget(this);
    copyAction_ = new TLDiffCopyToLeftAction(this);

    // The primary document's summary shows first.
    if (const auto* workspace = std::get_if<diff::Workspace>(&comparison_)) {
        // Without a main document none becomes active, and both stacks stay empty until a later
        // onActiveDocChanged().
        if (workspace->mainDocument())
            onActiveDocChanged(&workspace->mainDocument()->beforeDocument());
    } else if (const auto& primary = std::get<diff::CustomTransformer>(comparison_).primaryDocument()) {
        // What is not a Workspace must be a CustomTransformer here, or std::get throws.
        onActiveDocChanged(&primary->beforeDocument());
    }

    createSummaryToolbar();

    createFilterDialog(filterDialog);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Label above stack, with the spare height going to the stack. Both sides use it, so their
    // margins and spacing match.
    const auto column = [this](QLabel* label, QStackedWidget* stack) {
        auto* widget = new QWidget(this);
        auto* columnLayout = new QVBoxLayout(widget);
        columnLayout->setContentsMargins(0, 5, 0, 0);
        columnLayout->setSpacing(10);
        columnLayout->addWidget(label);
        columnLayout->addWidget(stack, 1);
        return widget;
    };
    layout->addWidget(column(leftIdenticalLabel_, leftStack_));
    layout->addWidget(summaryToolBar_);
    layout->addWidget(column(rightIdenticalLabel_, rightStack_));
}

TLDiffSplitSummaryView::~TLDiffSplitSummaryView() = default;

void TLDiffSplitSummaryView::createSummaryToolbar()
{
    summaryToolBar_->addSpacer();
    summaryToolBar_->addAction(copyAction_);
    summaryToolBar_->addSpacer();
    connect(copyAction_, &TLDiffCopyToLeftAction::copy, this, &TLDiffSplitSummaryView::merge);
    // The first document is already active at this point, so the action starts from its left
    // view's selection. With no active document the set is incomplete and the action starts
    // disabled.
    const SummaryViews active = activeSummaryViews();
    setCopyActionEnabled(active.isComplete() && active.leftView->hasSelection(), true);
}

void TLDiffSplitSummaryView::createFilterDialog(QZYVDialog* filterDialog)
{
    // Connected before the early return, so the number of filters is reported with or without a
    // dialog.
    connect(filterWidget_, &TLDiffSummaryFilterWidget::numSelectedFiltersChanged, this,
            &TLDiffSplitSummaryView::numSelectedFiltersChanged);
    if (!filterDialog) {
        // Even without a dialog the widget is needed, as createSummaryViewForDoc() reads the
        // accepted types and names from it. It stays a hidden child of this view.
        filterWidget_->hide();
        return;
    }
    filterDialog->setWindowTitle(tr("Filter Changes"));
    auto* dialogLayout = new QVBoxLayout(filterDialog);
    // The dialog becomes the owner of the filter widget and deletes it with itself, so it has to
    // live as long as this view goes on using filterWidget_.
    filterWidget_->setParent(filterDialog);
    dialogLayout->addWidget(filterWidget_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, filterDialog);
    // A Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, filterDialog, &QDialog::reject);
    dialogLayout->addWidget(buttons, 0, Qt::AlignRight);
}

// Everything made here has this view as parent, so it survives a switch to another document and is
// found again on the way back.
TLDiffSplitSummaryView::Models TLDiffSplitSummaryView::createModels(const diff::DocumentDiff& documentComparison)
{
    Models models;
    models.model = new TLDiffSummaryModel(documentComparison, callbacks_.canvasForLink, this);
    models.cardModel = new TLDiffSummaryCardModel(*models.model, false, this);
    models.cardProxyModel = new TLDiffSummaryCardProxyModel(*models.cardModel, this);
    models.cardProxyModel->setSourceModel(models.cardModel);
    models.cardProxyModel->sort(0, Qt::AscendingOrder);
    // Every document's proxy recounts on a filter change; the counter shows the active document's.
    TLDiffSummaryCardProxyModel* proxy = models.cardProxyModel;
    // While a set is still being built it is not in summaryViews_, so the comparison in this
    // handler fails and early counts are dropped. onActiveDocChanged() calls refreshCounts() once
    // the set is in place.
    connect(proxy, &TLDiffSummaryCardProxyModel::updateTotalCount, this, [this, proxy](int total, int shown) {
        if (activeSummaryViews().cardProxyModel == proxy)
            updateChangeCounts(total, shown);
    });
    // Sits on the proxy, so it holds proxy indexes. Both views of a document are given this one
    // object, which is why other methods read or update the selection through just one of them.
    models.selectionModel = new QItemSelectionModel(models.cardProxyModel, this);
    return models;
}

TLDiffSummaryView* TLDiffSplitSummaryView::createSummaryViewForDoc(const Models& models, TLDiffSummaryModel::Type type)
{
    if (!models.model || !models.cardModel)
        return nullptr;
    auto* view = new TLDiffSummaryView(beforeTitle_, afterTitle_, models.model, models.cardModel,
                                       models.cardProxyModel, models.selectionModel, type, leftReadOnly_, this);
    view->setCheckable(true);
    connect(view, &TLDiffSummaryView::diffSelectionChanged, this, &TLDiffSplitSummaryView::diffSelectionChanged);
    connect(view, &TLDiffSummaryView::merge, this, &TLDiffSplitSummaryView::merge);
    connect(filterWidget_, &TLDiffSummaryFilterWidget::componentTypeFilterChanged, view,
            &TLDiffSummaryView::setComponentTypeFilter);
    connect(filterWidget_, &TLDiffSummaryFilterWidget::componentNameFilterChanged, view,
            &TLDiffSummaryView::setComponentNameFilter);
    // Only a view at the front of its stack passes its objects on. Filter changes reach hidden
    // views too, and their lists would otherwise be reported as those of the shown document.
    connect(view, &TLDiffSummaryView::filteredObjectsChanged, this,
            [this, view](const TLObjPersistentIDList& filtered, const TLObjPersistentIDList& unfiltered) {
                if (leftStack_->currentWidget() == view || rightStack_->currentWidget() == view)
                    emit filteredObjectsChanged(filtered, unfiltered);
            });
    // The connections above carry later changes only, so a view built after filters were chosen
    // takes the present ones here.
    view->setFilters(filterWidget_->acceptedComponentTypes(), filterWidget_->acceptedComponentNames());
    return view;
}

// Finds or builds the set for doc. A null doc, or one that is not part of the comparison, gets the
// primary document's set; if getPrimaryDocument() throws, the result is empty.
TLDiffSplitSummaryView::SummaryViews TLDiffSplitSummaryView::summaryViewsForDoc(const TLDoc* doc)
{
    std::optional<diff::DocumentDiff> documentComparison;
    if (doc)
        documentComparison = diff::findDocument(comparison_, *doc);
    if (!documentComparison) {
        try {
            documentComparison = diff::getPrimaryDocument(comparison_);
        } catch (const std::exception&) {
            return {};
        }
    }
    const QString title = diff::documentTitle(*documentComparison);
    // The title is the key, so it has to be unique within the comparison: two documents with one
    // title would share a set.
    const SummaryViews existing = summaryViews_.value(title);
    if (existing.isComplete())
        return existing;

    const Models models = createModels(*documentComparison);
    SummaryViews views;
    views.model = models.model;
    views.cardModel = models.cardModel;
    views.cardProxyModel = models.cardProxyModel;
    views.selectionModel = models.selectionModel;
    views.leftView = createSummaryViewForDoc(models, TLDiffSummaryModel::Before);
    views.rightView = createSummaryViewForDoc(models, TLDiffSummaryModel::After);
    if (views.leftView && views.rightView) {
        // Ties the two lists together, which takes both views; with one missing the set has no
        // synchronizer.
        views.synchronizer = new TLItemViewSynchronizer(views.leftView, views.rightView, this);
        views.synchronizer->syncViews();
    }
    if (views.leftView)
        leftStack_->addWidget(views.leftView);
    if (views.rightView)
        rightStack_->addWidget(views.rightView);
    // From here on activeSummaryViews() can find the set, provided it is asked with the same
    // title.
    summaryViews_.insert(title, views);
    return views;
}

// Looks up without building, and returns a copy of the pointers or an empty set. It repeats the
// fallback of summaryViewsForDoc(), and the two must stay alike: the set for a document outside
// the comparison is stored under the primary document's title, and another rule here would miss
// it.
TLDiffSplitSummaryView::SummaryViews TLDiffSplitSummaryView::activeSummaryViews() const
{
    if (!activeDoc_)
        return {};
    std::optional<diff::DocumentDiff> documentComparison = diff::findDocument(comparison_, *activeDoc_);
    if (!documentComparison) {
        try {
            documentComparison = diff::getPrimaryDocument(comparison_);
        } catch (const std::exception&) {
            return {};
        }
    }
    return summaryViews_.value(diff::documentTitle(*documentComparison));
}

void TLDiffSplitSummaryView::onActiveDocChanged(const TLDoc* doc)
{
    if (doc == activeDoc_)
        return;
    // Set before the rest, because refreshCounts() and the count handler from createModels() find
    // their set through activeDoc_.
    activeDoc_ = doc;
    const SummaryViews views = summaryViewsForDoc(doc);
    if (!views.isComplete())
        return;
    // Brought to the front before the resets below, since filteredObjectsChanged is passed on only
    // from a current widget.
    leftStack_->setCurrentWidget(views.leftView);
    rightStack_->setCurrentWidget(views.rightView);
    filterWidget_->setDiffContext(views.leftView->diffContext());
    views.leftView->resetFilteredObjects();
    views.rightView->resetFilteredObjects();
    views.leftView->expandAll();
    views.rightView->expandAll();
    refreshCounts();
    setCopyActionEnabled(views.leftView->hasSelection(), views.leftView->isCheckable() && views.rightView->isCheckable());
    // Drops the link to the previous document's left view, whose selection must no longer drive
    // the copy action. Without this, going back and forth would also pile up connections.
    disconnect(selectionConnection_);
    selectionConnection_ = connect(views.leftView, &TLDiffSummaryView::selectedItemsChanged, this,
                                   &TLDiffSplitSummaryView::setCopyActionEnabled);
}

void TLDiffSplitSummaryView::onObjectSelectionChanged(const TLObjPersistentIDSet& select,
                                                      const TLObjPersistentIDSet& deselect, const TLDoc* doc,
                                                      bool clearAllSelection)
{
    // Selection changes that arrive while merge() is executing are ignored, so the changes it
    // makes do not alter the selection in the summary.
    if (merging_)
        return;
    const SummaryViews views = activeSummaryViews();
    if (views.isComplete())
        views.rightView->updateSelection(select, deselect, doc, clearAllSelection);
}

// Stays with the active document and hands doc on to the view; the other overload switches
// documents first.
void TLDiffSplitSummaryView::showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc)
{
    const SummaryViews views = activeSummaryViews();
    if (views.isComplete())
        views.leftView->openPropertyView(persistentId, doc);
}

void TLDiffSplitSummaryView::showPropertyView(const QString& uniqueIdentifier,
                                              TLDiffSummaryItem::ComponentType componentType, const TLDoc* doc)
{
    // Has to come first, as the view asked below is the active document's. If doc is active
    // already, the call returns at once.
    onActiveDocChanged(doc);
    const SummaryViews views = activeSummaryViews();
    if (views.isComplete())
        views.leftView->openPropertyView(uniqueIdentifier, componentType);
}

// Copying needs all three: a selection, a writable left side and checkable views. The tooltip
// names the first obstacle in a fixed order: with a read-only left side and nothing selected it
// speaks of the read-only side, since selecting something would not help.
void TLDiffSplitSummaryView::setCopyActionEnabled(bool hasSelection, bool isViewCheckable)
{
    copyAction_->setEnabled(hasSelection && !leftReadOnly_ && isViewCheckable);
    if (leftReadOnly_)
        copyAction_->setToolTip(tr("\"Copy to Left\" is not available when the left side is read-only."));
    else if (!isViewCheckable)
        copyAction_->setToolTip(tr("Cannot copy components of a custom transformer definition that only exists on one "
                                   "side."));
    else if (hasSelection)
        copyAction_->setToolTip(
            tr("Replace the selected components on the left side with their corresponding components on the right "
               "side"));
    else
        copyAction_->setToolTip(tr("Select at least one change to perform \"Copy to Left\"."));
}

// The proxy's numbers come back through the updateTotalCount connection made in createModels().
// Without a set, a total of 0 is reported directly, which also shows the labels for no changes.
void TLDiffSplitSummaryView::refreshCounts()
{
    const SummaryViews views = activeSummaryViews();
    if (views.cardProxyModel)
        views.cardProxyModel->updateChangeCounts();
    else
        updateChangeCounts(0, 0);
}

void TLDiffSplitSummaryView::updateChangeCounts(int totalCount, int filteredCount)
{
    // Judged by the total, not by what the filter lets through: with 12 changes and 0 shown the
    // documents still differ, so the message stays hidden.
    const bool identical = totalCount == 0;
    leftIdenticalLabel_->setVisible(identical);
    rightIdenticalLabel_->setVisible(identical);
    if (identical) {
        const QString help =
            QZYVHelpEngine::instance().keywordData(QStringLiteral("tl_compare_ws_essentials"), false, true);
        // All three texts go into one arg() call, so a percent sequence in the help link is not
        // taken for a place marker, as could happen with chained calls.
        leftIdenticalLabel_->setText(
            QStringLiteral("%1<a href=\"%2\">%3</a>.")
                .arg(tr("No changes found. For more information on what is compared, see "), help.toHtmlEscaped(),
                     tr("Help")));
    } else {
        leftIdenticalLabel_->setText(QString());
    }
    TLDiffRecord::recordCounts(totalCount, filteredCount);
    emit updateTotalCount(totalCount, filteredCount);
}

// The outer row holds three items in this order: left column, toolbar, right column.
void TLDiffSplitSummaryView::configureSizePolicies(const QList<QSizePolicy>& policies)
{
    QZYVConfigureLayoutSizePolicies(layout(), policies);
}

// Tells merge() whether to go on: true without a question if both documents hold the same value,
// otherwise the user's answer.
bool TLDiffSplitSummaryView::handleZyvNamesEncoding(const TLDoc& left, const TLDoc& right)
{
    const QString name = QStringLiteral("ZYV_NAMES_ENCODING");
    if (left.getParameterValue(name, TLParameterOwner::kUnpackDecoded)
        == right.getParameterValue(name, TLParameterOwner::kUnpackDecoded))
        return true;
    qzyvmessagebox_optargs::ShowWarning options;
    options.title = tr("Compare");
    options.informativeText = tr("Replacing the selected components on the left side with their corresponding "
                                 "components on the right side may cause issues when running the left workspace due "
                                 "to text in the workspaces having different encodings.");
    options.yesNoButtons = true;
    return QZYVMessageBox::showWarning(this, tr("Workspaces being compared have mismatched encoding."), options);
}

// Informs only. Unlike the encoding question it returns no answer, and merge() continues after it.
void TLDiffSplitSummaryView::handleRunTimeOrder()
{
    const SummaryViews views = activeSummaryViews();
    if (!views.isComplete() || !views.leftView->hasSelectedRunTimeOrderDiffs())
        return;
    qzyvmessagebox_optargs::ShowWarning options;
    options.title = tr("Compare");
    options.informativeText = tr("Copy to Left does not reconcile differences in Runtime Order. Please adjust the "
                                 "Runtime Order manually on the left side as desired.");
    QZYVMessageBox::showWarning(this, tr("Runtime Order differences detected"), options);
}

namespace {

// A network node's key, and the two ends' keys of a link (empty where a port has no node).
QString ssNodeKey(const TLObject* node)
{
    return node ? node->persistentID().toString() : QString();
}

// A link may lack a port at either end and a port may lack a node; the other end's key is still
// filled in.
std::pair<QString, QString> ssLinkEnds(const TLFeatLink& link)
{
    const TLFeatPort* from = link.fromPort();
    const TLFeatPort* to = link.toPort();
    return {ssNodeKey(from ? from->parentNode() : nullptr), ssNodeKey(to ? to->parentNode() : nullptr)};
}

} // namespace

// Names the connection changes the merge would leave behind. It flattens the tree into leaves,
// then goes over them three times: for the nodes taken, for their neighbours, and for the links
// not taken that touch them. With no node taken, say when only connections are checked, the list
// is empty. To be matched, index must come from model itself and not from a proxy, because
// QModelIndex equality compares the model too.
QStringList TLDiffSplitSummaryView::connectionChangesApart(const TLDiffSummaryModel& model, const QModelIndex& index)
{
    // Every leaf of the summary, and whether the merge takes it: the one asked for (with what is under
    // it) or, without one, every leaf checked.
    struct Leaf
    {
        const TLDiffSummaryItem* item;
        bool taken;
    };
    QList<Leaf> leaves;
    const std::function<void(const QModelIndex&, bool)> walk = [&](const QModelIndex& at, bool taken) {
        // Being taken passes down, so a checked group takes all its leaves. A partly checked group
        // is not equal to Checked and passes nothing on, which leaves each leaf to its own state.
        // With a valid index, check states are not looked at.
        const bool here = taken || (index.isValid() && at == index)
                          || (!index.isValid() && at.isValid()
                              && model.data(at, Qt::CheckStateRole).toInt() == int(Qt::Checked));
        const int rows = model.rowCount(at);
        if (at.isValid() && rows == 0) {
            if (const TLDiffSummaryItem* item = model.getItem(at))
                leaves.append({item, here});
            return;
        }
        for (int row = 0; row < rows; ++row)
            walk(model.index(row, 0, at), here && at.isValid());
    };
    walk(QModelIndex(), false);

    // The nodes taken, whether they go (they exist on the left only), and their neighbours: the nodes
    // at the other end of a connection change that touches one of them.
    QHash<QString, bool> takenNodes; // key, removed by the merge
    for (const Leaf& leaf : std::as_const(leaves)) {
        if (!leaf.taken || leaf.item->componentType() == TLDiffSummaryItem::ConnectionPaths)
            continue;
        if (const TLObject* object = leaf.item->componentObject(); object && !dynamic_cast<const TLFeatLink*>(object))
            takenNodes.insert(ssNodeKey(object), leaf.item->changeType() == TLDiffSummaryItem::Deleted);
    }
    if (takenNodes.isEmpty())
        return {};
    QSet<QString> neighbours;
    // Identical connections count here as well, and so do those that are taken: they too show
    // which nodes sit next to a taken one.
    for (const Leaf& leaf : std::as_const(leaves)) {
        const auto* link = leaf.item->componentType() == TLDiffSummaryItem::ConnectionPaths
                               ? dynamic_cast<const TLFeatLink*>(leaf.item->componentObject())
                               : nullptr;
        if (!link)
            continue;
        const auto [from, to] = ssLinkEnds(*link);
        if (takenNodes.contains(from))
            neighbours.insert(to);
        if (takenNodes.contains(to))
            neighbours.insert(from);
    }
    // The connection changes left behind that the nodes taken need: those of the nodes themselves (but
    // for the connections a removed node takes with it) and those between the nodes around them.
    QStringList apart;
    for (const Leaf& leaf : std::as_const(leaves)) {
        const auto* link = leaf.item->componentType() == TLDiffSummaryItem::ConnectionPaths
                               ? dynamic_cast<const TLFeatLink*>(leaf.item->componentObject())
                               : nullptr;
        if (!link || leaf.taken || leaf.item->changeType() == TLDiffSummaryItem::Identical)
            continue;
        // Say the left side runs A to B to C, and the right side has no B but links A to C. Taking
        // B stores it as removed, with A and C as neighbours. The two deleted links go with B and
        // are not listed. The added link from A to C is, as both its ends are neighbours.
        const auto [from, to] = ssLinkEnds(*link);
        const bool removedWithNode = leaf.item->changeType() == TLDiffSummaryItem::Deleted
                                     && (takenNodes.value(from, false) || takenNodes.value(to, false));
        const bool ofTakenNode = (takenNodes.contains(from) || takenNodes.contains(to)) && !removedWithNode;
        // Had B been added between A and C instead, it would be stored as not removed. The two
        // added links touch B and are listed; so is the deleted link from A to C, because neither
        // of its ends is a removed node.
        const bool around = (neighbours.contains(from) || takenNodes.contains(from))
                            && (neighbours.contains(to) || takenNodes.contains(to)) && !removedWithNode;
        if (ofTakenNode || around)
            apart.append(leaf.item->displayName());
    }
    return apart;
}

// Copies the component at index, or everything checked if index is invalid. The confirmation and
// the encoding question come before anything is changed, and a No to either ends the call. The two
// documents are fetched by title through the callbacks; if a callback is unset or returns null,
// the call ends without a message.
void TLDiffSplitSummaryView::merge(const QModelIndex& index)
{
    const SummaryViews views = activeSummaryViews();
    qzyvmessagebox_optargs::ShowWarning confirm;
    confirm.title = tr("Compare");
    confirm.informativeText = tr("This action replaces the selected components on the left side with their "
                                 "corresponding components on the right side that have the exact same names. If you "
                                 "select a component that only exists on the left side, it is removed.");
    // Connections are changes of their own: one the selected components need that is not selected is
    // named, so that no node is left unconnected unawares.
    if (views.isComplete()) {
        const QStringList apart = connectionChangesApart(*views.model, index);
        if (!apart.isEmpty())
            confirm.informativeText +=
                QStringLiteral("<br><br>")
                + tr("These connection changes are listed apart and stay as they are unless they are selected too:")
                + QStringLiteral("<br>") + apart.join(QStringLiteral("<br>"));
    }
    confirm.yesNoButtons = true;
    if (!QZYVMessageBox::showWarning(this, tr("Replace selected components on the left side?"), confirm))
        return;

    if (!views.isComplete())
        return;
    const QString title = diff::documentTitle(views.model->documentDiff());
    TLDoc* left = callbacks_.beforeDocument ? callbacks_.beforeDocument(title) : nullptr;
    TLDoc* right = callbacks_.afterDocument ? callbacks_.afterDocument(title) : nullptr;
    if (!left || !right)
        return;
    if (!handleZyvNamesEncoding(*left, *right))
        return;
    handleRunTimeOrder();

    static const QHash<TLObjPersistentID, TLObjPersistentID> noIds;
    const auto& idTable = callbacks_.deletedNodeIdMap ? callbacks_.deletedNodeIdMap() : noIds;
    // Cleared after the handler below, so a std::exception from building or running the operation
    // does not leave onObjectSelectionChanged() switched off.
    merging_ = true;
    try {
        const bool one = index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model();
        // The optional lets one of two constructors be picked at run time, while the operation
        // stays alive for the questions and exec() that follow.
        std::optional<TLMergeOperation> operation;
        if (one)
            operation.emplace(*views.model, index, left, right, idTable);
        else
            operation.emplace(*views.model, left, right, idTable);
        // The removals are known only once the operation is built, and the questions about them
        // have to be settled before exec() changes the document.
        for (ObjectDeleteOperation* removal : operation->removals())
            TLDeleteQuestions::ask(*removal);
        operation->exec();
    } catch (const std::exception& error) {
        qzyvmessagebox_optargs::ShowWarning failed;
        failed.title = tr("Compare");
        failed.informativeText = QString::fromUtf8(error.what());
        QZYVMessageBox::showWarning(this, tr("Unable to copy the selected components to the left side."), failed);
    }
    merging_ = false;
}

// Undo and redo work on the stack of the whole left super document, not on one of this view, so
// the last operation there need not be a merge. The result is null if there is no active set, no
// left document or no parent; undoLast() and redoLast() then do nothing.
TLSuperDocOperationStack* TLDiffSplitSummaryView::beforeStack() const
{
    const SummaryViews views = activeSummaryViews();
    TLDoc* doc = views.model ? diff::documentBefore(views.model->documentDiff()) : nullptr;
    TLSuperDoc* super = doc ? doc->parent() : nullptr;
    return super ? &super->operationStack() : nullptr;
}

void TLDiffSplitSummaryView::undoLast()
{
    if (TLSuperDocOperationStack* stack = beforeStack())
        stack->undo();
}

void TLDiffSplitSummaryView::redoLast()
{
    if (TLSuperDocOperationStack* stack = beforeStack())
        stack->redo();
}

#include "moc_tldiffsplitsummaryview.cpp"
