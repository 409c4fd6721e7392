/*
 * Runs compare mode as a small state machine around the loader. compareDocuments and
 * startRecomparison hand work to the loader, whose signals come back to onComparisonStarted and
 * onComparisonFinished; the latter fills the tab widget or closes the mode. Document operations
 * freeze painting, then either start a re-comparison or thaw it. The mode counts as active only
 * while the tab widget exists and active_ is set, and active_ is cleared for the length of a
 * re-comparison. The views refer to the loader's documents, so teardown removes them before it
 * resets the loader.
 */
#include "compare/tldiffmanager.h"

#include "app/tlapp.h"
#include "compare/tldiffdocselect.h"
#include "compare/tldifflabel.h"
#include "compare/tldiffrecord.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldifftabwidget.h"
#include "compare/tldiffview.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvfontsize.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvprogressdialog.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>
#include <QFont>

const QString TLDiffManager::kNumCompareSessionsKey = QStringLiteral("WorkspaceComparisonNumCompareSessions");

namespace {

QWidget* diffMainParent(TLMainWindow& window)
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : &window;
}

} // namespace

TLDiffManager::TLDiffManager(TLMainWindow& mainWindow)
    : QObject(&mainWindow),
      mainWindow_(mainWindow),
      loader_(mainWindow)
{
    connect(&loader_, &TLDiffLoader::hideProgressDialog, this, &TLDiffManager::hideProgressDialog);
    connect(&loader_, &TLDiffLoader::showProgressDialog, this, &TLDiffManager::showProgressDialog);
    // The loader's requests are re-emitted as the manager's own signals and handled here, so
    // emitting those signals elsewhere moves the dialog too. No dialog exists before the first
    // onComparisonStarted, hence the null tests.
    connect(this, &TLDiffManager::hideProgressDialog, this, [this] {
        if (progressDialog_)
            progressDialog_->hide();
    });
    connect(this, &TLDiffManager::showProgressDialog, this, [this] {
        if (progressDialog_)
            progressDialog_->show();
    });
    connect(&loader_, &TLDiffLoader::comparisonStarted, this, &TLDiffManager::onComparisonStarted);
    connect(&loader_, &TLDiffLoader::comparisonFinished, this, &TLDiffManager::onComparisonFinished);
    connect(&loader_, &TLDiffLoader::operationStarted, this, &TLDiffManager::onOperationStarted);
    connect(&loader_, &TLDiffLoader::operationFinished, this, &TLDiffManager::onOperationFinished);
    connect(&loader_, &TLDiffLoader::enableAutoRecompare, this, &TLDiffManager::enableAutoRecompare);
}

TLDiffManager::~TLDiffManager()
{
    // The main window is being destroyed: compare mode ends without telling it. The views go before
    // the loader's documents and results, which they refer to.
    active_ = false;
    delete tabWidget_.data();
    loader_.reset();
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    bool converts = false;
    const unsigned int stored =
        settings->value(ui::core::kStatValNumber, kNumCompareSessionsKey, 0).toString().toUInt(&converts);
    // Adds this manager's count to the stored total: 12 stored and 3 counted here writes 15.
    // Stored text that does not parse as an unsigned number is left alone, and a count of 0 writes
    // nothing.
    if (converts && comparisonCount_ > 0)
        settings->setValue(ui::core::kStatValNumber, kNumCompareSessionsKey, stored + comparisonCount_);
}

// --- Starting ---------------------------------------------------------------------------------------------

void TLDiffManager::compareDocuments(const QString& leftPath, const QString& rightPath,
                                     std::optional<QString> leftTitle, std::optional<QString> rightTitle,
                                     std::optional<QString> basePath, std::optional<QString> baseTitle,
                                     std::optional<QString> mergeTarget)
{
    // This assignment sets viaSelection to false, which is why openDiff raises that flag only
    // after its call to this method.
    lastRequest_ = Request{leftPath, rightPath, leftTitle, rightTitle, basePath, baseTitle, mergeTarget, false};
    recomparing_ = false;
    if (tabWidget_ && isActive())
        clearDiff();
    loader_.compare(leftPath, rightPath, leftTitle, rightTitle, basePath, baseTitle, mergeTarget);
}

bool TLDiffManager::openDiff(std::optional<QString> leftPath, std::optional<QString> rightPath,
                             std::optional<QString> leftTitle, std::optional<QString> rightTitle)
{
    lastRequest_ = Request{leftPath.value_or(QString()), rightPath.value_or(QString()), leftTitle, rightTitle,
                           std::nullopt, std::nullopt, std::nullopt, true};
    TLDiffDocSelect dialog(&mainWindow_);
    // Each side falls back by itself: given only a left path, the dialog starts with that path and
    // the last chosen right file. An empty path counts as not given.
    dialog.setSelectedDocs(leftPath && !leftPath->isEmpty() ? *leftPath : lastLeftPath_,
                           rightPath && !rightPath->isEmpty() ? *rightPath : lastRightPath_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mainWindow_.trackRestoreToStartPage();
    // The open workspace goes first; kept (its save question cancelled), nothing is compared and it stays
    // the workspace the window holds, with its changes, for the next question to ask about.
    if (TLApp::instance_ && TLApp::instance_->isDocumentReady()
        && !TLApp::instance_->createBlankWorkspace(TLApp::ActionContextComponent(0)))
        return false;
    QString left;
    QString right;
    dialog.selectedDocs(left, right);
    compareDocuments(left, right, leftTitle, rightTitle, std::nullopt, std::nullopt, std::nullopt);
    if (lastRequest_)
        lastRequest_->viaSelection = true;
    // Reached only after an accepted dialog and a workspace that gave way, so an abandoned attempt
    // leaves the earlier choice as the next prefill.
    lastLeftPath_ = left;
    lastRightPath_ = right;
    return true;
}

// The dialog and its label are made on the first comparison and reused afterwards, when just the
// text and the icon change.
void TLDiffManager::onComparisonStarted(bool recomparing)
{
    const QString text = recomparing ? tr("Re-comparing...") : tr("Comparing...");
    if (progressDialog_) {
        progressLabel_->setLabelText(text);
        progressLabel_->showIcon(recomparing);
    } else {
        progressLabel_ = new TLDiffLabel(QString::fromLatin1(qzyvres::Icon::kGenericRefresh), recomparing, text,
                                         &mainWindow_);
        progressDialog_ = std::make_unique<QZYVProgressDialog>(&mainWindow_);
        progressDialog_->setObjectName(QStringLiteral("CompareProgressDialog"));
        progressDialog_->setWindowTitle(tr("Compare"));
        progressDialog_->setLabel(progressLabel_);
        // Minimum and maximum both 0 make Qt show a busy indicator instead of a percentage. With
        // the cancel button removed next, the dialog offers no button to stop the comparison.
        progressDialog_->setRange(0, 0);
        progressDialog_->setCancelButton(nullptr);
        progressDialog_->setWindowModality(Qt::WindowModal);
        QFont font = progressDialog_->font();
        font.setWeight(QFont::Weight(500));
        font.setPointSize(qzyv::adjustedFontSize(5));
        progressDialog_->setFont(font);
    }
    progressDialog_->show();
}

// --- Showing the result ---------------------------------------------------------------------------------

void TLDiffManager::onComparisonFinished(bool success)
{
    // Read first, because each branch below clears recomparing_ while the repainting, recording
    // and counting further down still need the old value.
    const bool wasRecomparison = recomparing_;
    if (closedWhileRecomparing_) {
        // Compare mode was closed meanwhile: the result is dropped, and nothing is reported.
        closedWhileRecomparing_ = false;
        recomparing_ = false;
    } else if (success) {
        active_ = true;
        // onOperationStarted switched painting off, and onOperationFinished left it off when it
        // began the re-comparison; it comes back on here.
        if (wasRecomparison) {
            if (tabWidget_) {
                tabWidget_->setUpdatesEnabled(true);
                tabWidget_->update();
            }
            mainWindow_.setUpdatesEnabled(true);
            mainWindow_.update();
        }
        // A widget kept from an earlier comparison must be given the new documents and results
        // before it is shown. The active tab and the view state come last, because they apply to
        // the newly configured tabs.
        TLDiffTabWidget* tabs = getTabWidget();
        configureTabWidget(*tabs);
        tabs->show();
        tabs->restoreActiveTabDuringRecompare();
        tabs->restoreViewState();
        // Cleared before diffComplete, so its listeners find isRecomparing() false and isActive()
        // true.
        recomparing_ = false;
        recordComparison(wasRecomparison);
        Q_EMIT diffComplete();
    } else {
        // The task has ended, so nothing waits for it: a failed re-comparison closes compare mode
        // like a failed first comparison, which has nothing shown to close.
        recomparing_ = false;
        if (tabWidget_)
            closeNow();
        else
            Q_EMIT diffClosed();
        loader_.reportError();
    }
    if (progressDialog_)
        progressDialog_->hide();
    loader_.resetFuture();
    // Comes after the branches because the summary has its new contents only then; the isActive()
    // test skips it when the comparison failed or was dropped.
    if (tabWidget_ && isActive() && focuser_.canFocus())
        focusView();
    if (success) {
        // One fresh comparison followed by two re-comparisons gives a comparisonCount_ of 1 and a
        // recomparisonCount_ of 2; the next fresh one gives 2 and 0.
        if (wasRecomparison) {
            ++recomparisonCount_;
        } else {
            ++comparisonCount_;
            recomparisonCount_ = 0;
        }
    }
}

// Call this only while the loader holds a result, since the before and after documents are
// dereferenced. For a two-way comparison the base document and its titles stay nullopt.
void TLDiffManager::configureTabWidget(TLDiffTabWidget& tabWidget)
{
    TLSuperDoc* base = loader_.hasBaseComparisons() ? loader_.baseSuperDoc() : nullptr;
    std::optional<std::reference_wrapper<TLSuperDoc>> baseDoc;
    std::optional<QString> baseTitle;
    std::optional<QString> basePropertyTitle;
    if (base) {
        baseDoc = std::ref(*base);
        baseTitle = loader_.baseTitle();
        basePropertyTitle = loader_.basePropertyTitle();
    }
    tabWidget.setConfig(*loader_.beforeSuperDoc(), *loader_.afterSuperDoc(), loader_.beforeTitle(),
                        loader_.afterTitle(), loader_.beforePropertyTitle(), loader_.afterPropertyTitle(),
                        loader_.beforeAfterDiff(), baseDoc, baseTitle, basePropertyTitle, loader_.baseBeforeDiff(),
                        loader_.baseAfterDiff(), loader_.useDefaultTabTitle());
}

TLDiffTabWidget* TLDiffManager::getTabWidget()
{
    if (tabWidget_)
        return tabWidget_;
    auto* tabs = new TLDiffTabWidget(&mainWindow_);
    tabWidget_ = tabs;
    configureTabWidget(*tabs);
    // A pair chosen in the comparison itself starts a two-way comparison: titles, base and merge
    // target are dropped. The view state is saved only when both paths equal the loaded ones, and
    // before compareDocuments, which deletes the tabs and resets the loader.
    connect(tabs, &TLDiffTabWidget::comparisonDocsChanged, this,
            [this](const QString& beforePath, const QString& afterPath) {
                if (tabWidget_ && beforePath == loader_.beforePathName() && afterPath == loader_.afterPathName())
                    tabWidget_->saveViewState(true);
                compareDocuments(beforePath, afterPath, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt);
            });
    // Queued: Resolved is chosen in the comparison's own toolbar, or in the menu its overflow opens, and
    // ending the merge takes the comparison's views down; they go once that menu or button is done.
    connect(
        tabs, &TLDiffTabWidget::confirmResolved, this,
        [this] {
            // The call is queued, so compare mode may have ended between the choice and this
            // point.
            if (!isActive())
                return;
            // While this is set, exitThreeWayMerge asks its Yes or Cancel question and does not
            // offer No. It covers just this close request, so a later exit offers all three
            // answers.
            resolving_ = true;
            if (DocumentController* controller = TLApp::instance_ ? TLApp::instance_->activeController() : nullptr)
                controller->closeDocument(false);
            resolving_ = false;
        },
        Qt::QueuedConnection);
    mainWindow_.showComparisonView(tabs);
    return tabs;
}

// --- Answers --------------------------------------------------------------------------------------------

bool TLDiffManager::isActive() const
{
    // Both parts are needed: clearDiff and startRecomparison keep the widget but clear active_
    // until a new result is shown.
    return tabWidget_ && active_;
}

TLDiffTabWidget* TLDiffManager::tabWidget() const
{
    return tabWidget_.data();
}

bool TLDiffManager::isThreeWayMerge() const
{
    return loader_.isThreeWayMerge();
}

TLSuperDoc* TLDiffManager::currentSuperDoc() const
{
    // During the save the answer must not depend on which tab is in front, so the loader's left
    // document is given whatever the current view is.
    if (savingMergeTarget_)
        return loader_.beforeSuperDoc();
    const TLSuperDocView* view = currentSuperDocView();
    return view ? view->GetDocument() : nullptr;
}

TLCanvas* TLDiffManager::currentCanvas() const
{
    const TLDiffView* view = currentView();
    return view ? view->currentCanvas() : nullptr;
}

TLSuperDocView* TLDiffManager::currentSuperDocView() const
{
    const TLDiffView* view = currentView();
    return view ? view->leftDocView() : nullptr;
}

TLDiffView* TLDiffManager::currentView() const
{
    // Null travels up from here: without a tab widget the canvas, the document view and, outside a
    // merge save, the super document are null too.
    return tabWidget_ ? tabWidget_->currentView() : nullptr;
}

TLDiffView* TLDiffManager::diffView(int index) const
{
    return tabWidget_ ? tabWidget_->diffView(index) : nullptr;
}

bool TLDiffManager::isLoadingDiff() const
{
    return progressDialog_ && progressDialog_->isVisible();
}

const TLSuperDocOperation* TLDiffManager::lastOperation() const
{
    return loader_.lastOperation();
}

// Being static, it finds the manager through the application's main window. With no window, no
// manager or no active comparison it returns true without asking; otherwise only Yes gives true.
bool TLDiffManager::showExitDiffWarning(const QString& informativeText)
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    const TLDiffManager* manager = window ? window->diffManager() : nullptr;
    if (!manager || !manager->tabWidget_ || !manager->isActive())
        return true;
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        TLApp::instance_->getMainParent(), QMessageBox::Warning, tr("Compare"), tr("Exit Compare Mode?"),
        informativeText, QString(), QString(), QString(), QStringLiteral("ExitCompare"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1, checked, {});
    return answer == QMessageBox::Yes;
}

// --- Re-comparison ----------------------------------------------------------------------------------------

void TLDiffManager::enableAutoRecompare()
{
    autoRecompare_ = true;
}

void TLDiffManager::disableAutoRecompare()
{
    autoRecompare_ = false;
}

void TLDiffManager::enableViewUpdates()
{
    // Qt keeps one flag per widget, not a count, so a single call here undoes several earlier
    // disable calls.
    mainWindow_.setUpdatesEnabled(true);
    mainWindow_.update();
    if (tabWidget_) {
        tabWidget_->setUpdatesEnabled(true);
        tabWidget_->update();
    }
}

void TLDiffManager::disableViewUpdates()
{
    mainWindow_.setUpdatesEnabled(false);
    if (tabWidget_)
        tabWidget_->setUpdatesEnabled(false);
}

void TLDiffManager::onOperationStarted()
{
    // Without a tab widget nothing is frozen, yet the notifiers go off for every operation;
    // onOperationFinished has to follow to switch them on again.
    if (tabWidget_) {
        mainWindow_.setUpdatesEnabled(false);
        tabWidget_->setUpdatesEnabled(false);
    }
    loader_.disableAppNotifiers();
}

void TLDiffManager::onOperationFinished(bool recompare)
{
    // When a re-comparison starts, painting stays off until onComparisonFinished or closeNow turns
    // it on; in the other cases it comes back here. The notifiers return last, after the
    // re-comparison has been started.
    if (recompare && autoRecompare_ && tabWidget_ && isActive()) {
        startRecomparison();
    } else {
        if (tabWidget_) {
            tabWidget_->setUpdatesEnabled(true);
            tabWidget_->update();
        }
        mainWindow_.setUpdatesEnabled(true);
        mainWindow_.update();
    }
    loader_.enableAppNotifiers();
}

void TLDiffManager::recompareDocuments()
{
    if (tabWidget_ && isActive())
        startRecomparison();
}

// Needs a tab widget, which both callers test. The active tab and view state are saved while the
// old views still exist. Clearing active_ keeps another request or finished operation from
// starting a second re-comparison before this one's result is in.
void TLDiffManager::startRecomparison()
{
    recomparing_ = true;
    tabWidget_->setActiveTabDuringRecompare();
    tabWidget_->saveViewState(false);
    active_ = false;
    loader_.recompare();
}

void TLDiffManager::setRecompareFocus(TLDoc* doc, const TLObjProps::PersistentID& id)
{
    focuser_.setRecompareFocus(doc, id);
}

void TLDiffManager::setRecompareFocus(const TLDoc& doc, const TLDiffSummaryItem& item)
{
    focuser_.setRecompareFocus(doc, item);
}

void TLDiffManager::clearRecompareFocus()
{
    focuser_.clearRecompareFocus();
}

void TLDiffManager::focusView()
{
    TLDiffView* view = diffView(0);
    if (view && view->summaryView() && focuser_.canFocus())
        focuser_.focusView(*view->summaryView());
}

// --- Ending -----------------------------------------------------------------------------------------------

void TLDiffManager::clearDiff()
{
    active_ = false;
    if (tabWidget_)
        tabWidget_->deleteTabs();
    loader_.reset();
    recomparing_ = false;
    Q_EMIT diffClosed();
}

void TLDiffManager::resetDiff()
{
    loader_.reset();
}

void TLDiffManager::closeDiff()
{
    if (!mainWindow_.updatesEnabled())
        mainWindow_.setUpdatesEnabled(true);
    // Tested before isActive(), which is false during a re-comparison and would end the method
    // here. The flag tells onComparisonFinished not to show the result that is still on its way.
    if (recomparing_)
        closedWhileRecomparing_ = true;
    else if (!isActive())
        return;
    closeNow();
}

void TLDiffManager::closeNow()
{
    if (!mainWindow_.updatesEnabled())
        mainWindow_.setUpdatesEnabled(true);
    active_ = false;
    // The views refer to the loader's documents and results: they go first.
    delete tabWidget_.data();
    tabWidget_.clear();
    loader_.reset();
    recomparing_ = false;
    // The loader is already reset and isActive() is false, so listeners must not count on the
    // comparison's documents.
    Q_EMIT diffClosed();
    mainWindow_.leaveComparisonView();
}

// Yes saves and exits with 0, No exits with 1, and any other answer leaves the merge open.
// QCoreApplication::exit only tells the event loop to end, so control still returns to the caller.
bool TLDiffManager::exitThreeWayMerge()
{
    QWidget* parent = diffMainParent(mainWindow_);
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    if (resolving_) {
        bool checked = false;
        answer = QZYVMessageBox::showMessageBox(
            parent, QMessageBox::Warning, tr("Compare"),
            tr("Save changes to '%1' as the final merged file?").arg(loader_.beforeTitle()),
            tr("Any changes to '%1' or '%2' will not be saved. Do you want to continue?")
                .arg(loader_.baseTitle(), loader_.afterTitle()),
            QString(), QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes, 0, checked);
    } else {
        qzyvmessagebox_optargs::ShowYesNoCancelQuestion options;
        options.informativeText = tr("Any changes to '%1' or '%2' will not be saved. If you select 'No', any changes "
                                     "made to temporary files will be lost. Do you want to continue?")
                                      .arg(loader_.baseTitle(), loader_.afterTitle());
        options.title = tr("Compare");
        answer = QZYVMessageBox::showYesNoCancelQuestion(
            parent, tr("Save changes to '%1' as the final merged file.").arg(loader_.beforeTitle()), options);
    }
    if (answer == QMessageBox::Yes) {
        const QString target = loader_.mergeTarget() ? *loader_.mergeTarget() : loader_.beforePathName();
        // Makes currentSuperDoc answer with the loader's left document for the length of the save.
        savingMergeTarget_ = true;
        const bool saved = loader_.saveMergeTarget();
        savingMergeTarget_ = false;
        if (!saved) {
            // Never report a merge as saved that was not: the merge stays open for another try.
            qzyvmessagebox_optargs::ShowError options;
            options.informativeText = tr("The merge result could not be written to '%1'.").arg(target);
            options.title = tr("Compare");
            QZYVMessageBox::showError(parent, tr("Unable to save the merged file."), options);
            return false;
        }
        // Has to follow the save, because closing resets the loader that holds the merged
        // documents.
        closeDiff();
        QCoreApplication::exit(0);
        return true;
    }
    if (answer == QMessageBox::No) {
        closeDiff();
        QCoreApplication::exit(1);
        return true;
    }
    return false;
}

// --- Test record ----------------------------------------------------------------------------------------

void TLDiffManager::recordComparison(bool recomparison) const
{
    // The record is taken from the shown tabs, so onComparisonFinished calls this after restoring
    // the view state.
    if (tabWidget_)
        TLDiffRecord::recordComparison(loader_, *tabWidget_, recomparison);
}

#include "moc_tldiffmanager.cpp"
