/*
 * Runs a comparison in three stages: the GUI thread prepares empty documents and asks for
 * passwords, a pool task reads the files and builds the diffs, and a completion step back on the
 * GUI thread publishes them. `compareImpl` drives both fresh and repeated comparisons, and
 * `comparing_` keeps a second one from starting in between. The task reports failure by leaving
 * its result slot empty and setting `errorMessage_`, which the completion step turns into the
 * success flag of `comparisonFinished`. Documents must go before the controllers they call, so
 * teardown follows that order and waits for a running task.
 */
#include "compare/tldiffloader.h"

#include "canvas/tldoccanvasnotifier.h"
#include "compare/tldiffdocumentdelegate.h"
#include "compare/tldiffrecord.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/linkmovepointoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "toolkit/throwable.h"
#include "toolkit/ustring.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/izqwcomponentreader.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/zqwutildocument.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>
#include <vector>

namespace {

// How long the GUI thread lets the progress dialog show before it watches the task. Tests that do not look at
// this floor may shorten it (ZYV_COMPARE_MIN_DISPLAY_MS, test mode only, positive numbers only).
constexpr int kMinimumComparisonMs = 600;

int minimumComparisonMs()
{
    // An unset or non-numeric variable reads as 0 and so falls back. In test mode 50 gives 50 and
    // -5 gives 600; outside test mode the result is 600 whatever is set.
    const int wanted = qEnvironmentVariableIntValue("ZYV_COMPARE_MIN_DISPLAY_MS");
    return ui::core::SettingsManager::instance()->testMode() && wanted > 0 ? wanted : kMinimumComparisonMs;
}

bool hasClosedSubDoc(const TLSuperDoc* superDoc)
{
    // An absent base side arrives here as null and counts as having nothing closed.
    if (!superDoc)
        return false;
    const QList<TLSubDoc*> subDocs = superDoc->subDocuments();
    return std::any_of(subDocs.cbegin(), subDocs.cend(), [](const TLSubDoc* doc) { return doc && !doc->isVisible(); });
}

// Needs a non-null super document; its caller passes only sides for which `hasClosedSubDoc`
// returned true.
void openSubDocs(TLSuperDoc* superDoc)
{
    for (TLSubDoc* doc : superDoc->subDocuments()) {
        if (doc && !doc->isVisible())
            doc->setVisible(true);
    }
}

// The change notifiers of a document being loaded on the loader's thread deliver nothing meanwhile; once
// it is loaded, the GUI thread gives every document a fresh notifier of its own.
void suppressNotifiers(TLSuperDoc* superDoc)
{
    for (TLDoc* doc : superDoc->documents()) {
        if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()))
            notifier->disableUpdates();
    }
}

void reinstallNotifiers(TLSuperDoc* superDoc)
{
    if (!superDoc)
        return;
    // Read before the detach below, which would otherwise lose the pointer that has to be put
    // back.
    TLSuperDocDelegate* delegate = superDoc->delegate();
    superDoc->setDelegate(nullptr);
    superDoc->setDelegate(delegate);
}

void generateForms(TLSuperDoc* superDoc)
{
    for (TLDoc* doc : superDoc->documents())
        doc->generateDiffForm();
}

} // namespace

// An empty slot is also how failure is told: `onTaskFinished` judges success by whether these
// optionals hold a value.
void TLDiffLoader::Results::clear()
{
    beforeAfter.reset();
    baseBefore.reset();
    baseAfter.reset();
}

TLDiffLoader::TLDiffLoader(TLMainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) { }

TLDiffLoader::~TLDiffLoader()
{
    // The task reads the documents and results; it ends before they go.
    if (pool_)
        pool_->waitForDone();
    // Called directly because `reset` would only postpone the work while `comparing_` is still
    // set, and the completion step that clears it may not have run.
    resetNow();
}

// --- Starting a comparison ------------------------------------------------------------------------------

void TLDiffLoader::compare(const QString& leftPath, const QString& rightPath, const std::optional<QString>& leftTitle,
                           const std::optional<QString>& rightTitle, const std::optional<QString>& basePath,
                           const std::optional<QString>& baseTitle, const std::optional<QString>& mergeTarget)
{
    // Stored before the comparison starts, since `compareImpl` emits signals and serves events
    // during which the titles can already be asked for. `recompare` leaves them as they are.
    leftTitle_ = leftTitle;
    rightTitle_ = rightTitle;
    baseTitle_ = baseTitle;
    mergeTarget_ = mergeTarget;
    compareImpl(leftPath, rightPath, basePath, false);
}

// Passes back the paths that `loadSide` stored in the documents. `loadSides` then finds each side
// already holding its file and skips reading it, so the documents are compared as they stand in
// memory, unsaved edits included.
void TLDiffLoader::recompare()
{
    const QString left = beforePathName();
    const QString right = afterPathName();
    std::optional<QString> base;
    if (baseDocument_)
        base = basePathName();
    compareImpl(left, right, base, true);
}

// Replaces one side with an empty document and a new controller; the file itself is read later by
// the task. The password is asked for here because this still runs on the GUI thread.
void TLDiffLoader::prepareSide(const QString& path, std::unique_ptr<DocumentController>& controller,
                               std::unique_ptr<zqwutil::Document>& document)
{
    // The old document still calls its controller while it goes, so it goes first.
    document.reset();
    controller.reset();
    auto delegate = std::make_unique<TLDiffDocumentDelegate>();
    const std::optional<QString> password = TLDiffDocumentDelegate::getPassword(path, &mainWindow_);
    delegate->setPassword(password.value_or(QString()));
    // The document gets only a raw pointer to the delegate. Ownership moves to `controller` below,
    // which therefore has to outlive the document.
    document = std::make_unique<zqwutil::Document>(delegate.get(), true, true);
    suppressNotifiers(document->doc());
    controller = std::move(delegate);
}

void TLDiffLoader::compareImpl(const QString& leftPath, const QString& rightPath,
                               const std::optional<QString>& basePath, bool recomparing)
{
    // Also catches calls that come in through the nested event loop further down, as `comparing_`
    // is set well before that loop runs. Such a request is dropped, not queued.
    if (comparing_)
        return; // one comparison at a time
    resetPending_ = false;
    if (!recomparing) {
        // A fresh comparison: the old views are gone, so both result slots can go too.
        slots_[0].clear();
        slots_[1].clear();
        prepareSide(leftPath, beforeController_, beforeDocument_);
        prepareSide(rightPath, afterController_, afterDocument_);
        if (basePath) {
            prepareSide(*basePath, baseController_, baseDocument_);
        } else {
            // No base this time, so one left from an earlier three-way comparison must go;
            // `isThreeWayMerge` and the success test look only at whether `baseDocument_` exists.
            baseDocument_.reset();
            baseController_.reset();
        }
    }
    // The shown result stays alive in its slot while the task fills the other one.
    building_ = 1 - current_;
    // With `current_` 0 the task fills slot 1; completion makes 1 current, and the next run fills
    // slot 0. What is cleared here is thus the result before the shown one.
    slots_[building_].clear();
    errorMessage_.clear();
    // Set before the signal and the event loop, so that slots see `isComparing` as true and a
    // reset asked for from there is deferred.
    comparing_ = true;
    freshLoad_ = !recomparing;

    Q_EMIT comparisonStarted(recomparing);

    if (!pool_)
        pool_.emplace(this);
    // The paths are captured by value: the task may still run after this method has returned and
    // the caller's strings are gone.
    QFuture<void> future =
        QtConcurrent::run(&*pool_, [this, leftPath, rightPath, basePath] { runTask(leftPath, rightPath, basePath); });

    // The progress dialog shows for a moment at least, and events (its own among them) are served.
    QEventLoop wait;
    // This is a floor, not a limit. A task done after 50 ms still waits out the 600, while one
    // that needs 5 s goes on after the loop ends and is then followed by the watcher.
    QTimer::singleShot(minimumComparisonMs(), &wait, &QEventLoop::quit);
    wait.exec();

    // Created only after the wait, so the completion step cannot run inside the loop above. The
    // connection precedes `setFuture` so that the finished signal is not missed when the task has
    // already ended.
    watcher_ = std::make_unique<QFutureWatcher<void>>();
    connect(watcher_.get(), &QFutureWatcher<void>::finished, this, &TLDiffLoader::onTaskFinished);
    watcher_->setFuture(future);
}

// --- The task ---------------------------------------------------------------------------------------------

TLDiffLoader::Kind TLDiffLoader::comparisonKind(const QString& leftPath, const QString& rightPath)
{
    // One matching side is enough. "a.zqx" against "b.ZQW" gives `Workspaces`, because that suffix
    // is tested first.
    const auto endsWith = [&](const char* suffix) {
        return leftPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)
               || rightPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".zqw"))
        return Kind::Workspaces;
    if (endsWith(".zqx"))
        return Kind::CustomTransformers;
    return Kind::None;
}

void TLDiffLoader::runTask(const QString& leftPath, const QString& rightPath, const std::optional<QString>& basePath)
{
    taskTimes_ = TaskTimes();
    taskTimes_.taskStartedAt = QDeadlineTimer::current(Qt::PreciseTimer).deadline();
    // Nothing thrown here may leave the task: every failure becomes the message shown.
    try {
        buildResults(leftPath, rightPath, basePath);
        // Reached also when `buildResults` returns early with a message. Only a thrown failure
        // leaves this time at 0.
        taskTimes_.taskEndedAt = QDeadlineTimer::current(Qt::PreciseTimer).deadline();
        return;
    } catch (const vxk::Throwable& e) {
        errorMessage_ = e.message();
    } catch (const std::exception& e) {
        errorMessage_ = QString::fromLocal8Bit(e.what());
    } catch (...) {
        errorMessage_ = tr("An unexpected error stopped the comparison.");
    }
    // A throw can come after some diffs were built, for example `beforeAfter` done and
    // `baseBefore` failing. Clearing the slot keeps a partial result from being shown.
    slots_[building_].clear();
    // An exception may carry no text, and the error box would then give no reason.
    if (errorMessage_.isEmpty())
        errorMessage_ = tr("An unexpected error stopped the comparison.");
}

// Expected refusals leave the slot empty, set a message and return; anything that goes wrong in
// loading or comparing is thrown and handled in `runTask`.
void TLDiffLoader::buildResults(const QString& leftPath, const QString& rightPath,
                                const std::optional<QString>& basePath)
{
    Results& results = slots_[building_];
    if (!beforeDocument_ || !afterDocument_ || (basePath && !baseDocument_)) {
        results.clear();
        errorMessage_ = tr("The selected files could not be opened.");
        return;
    }
    // The suffixes are looked at before anything is read, so that other files fail at once and alike.
    const Kind kind = comparisonKind(leftPath, rightPath);
    if (kind == Kind::None) {
        results.clear();
        errorMessage_ = tr("The selected files are not workspaces or custom transformers.");
        return;
    }

    Q_EMIT enableAutoRecompare();

    QElapsedTimer clock;
    clock.start();
    loadSides(leftPath, rightPath, basePath);
    taskTimes_.loadMs = double(clock.nsecsElapsed()) / 1e6;
    // The second measurement covers everything from here to the end, including the time the user
    // takes to answer the question about closed tabs.
    clock.restart();

    generateForms(beforeDocument_->doc());
    generateForms(afterDocument_->doc());

    openClosedSubDocs();

    using ui::wksp::diff::CustomTransformer;
    using ui::wksp::diff::Workspace;
    // Constructs the wanted alternative directly inside the optional. `Kind::None` has returned
    // above, so the else branch can only mean custom transformers.
    const auto build = [kind](std::optional<SuperDocumentDiff>& into, const TLSuperDoc& before, const TLSuperDoc& after) {
        if (kind == Kind::Workspaces)
            into.emplace(std::in_place_type<Workspace>, before, after);
        else
            into.emplace(std::in_place_type<CustomTransformer>, before, after);
    };
    build(results.beforeAfter, *beforeDocument_->doc(), *afterDocument_->doc());
    if (baseDocument_) {
        generateForms(baseDocument_->doc());
        // The base is passed as the "before" side of both diffs, which is why `basePropertyTitle`
        // takes the before file name of `baseBefore`.
        build(results.baseBefore, *baseDocument_->doc(), *beforeDocument_->doc());
        build(results.baseAfter, *baseDocument_->doc(), *afterDocument_->doc());
    }
    taskTimes_.compareMs = double(clock.nsecsElapsed()) / 1e6;
}

void TLDiffLoader::loadSides(const QString& leftPath, const QString& rightPath,
                             const std::optional<QString>& basePath)
{
    struct Side
    {
        // Each load works on its own entry, and the vector no longer grows once loading starts, so
        // the references handed to the pool stay valid.
        QString path;
        zqwutil::Document* document = nullptr;
        std::exception_ptr error;
    };
    std::vector<Side> sides;
    const auto add = [&sides](const QString& path, zqwutil::Document& document) {
        // A document that already has this path is left alone. In a re-comparison that normally
        // leaves `sides` empty and nothing is read.
        if (document.doc()->pathName() != path)
            sides.push_back(Side{path, &document, nullptr});
    };
    add(leftPath, *beforeDocument_);
    add(rightPath, *afterDocument_);
    if (basePath)
        add(*basePath, *baseDocument_);
    // Each side is read into its own document at the same time as the others (the catalogue they
    // consult guards itself); this task reads the first. A failure is reported as reading them one
    // after the other would: the first side's in the order left, right, base.
    const auto load = [this](Side& side) {
        // The exception is kept so that one failing side does not end this method while others are
        // still loading.
        try {
            loadSide(side.path, *side.document);
        } catch (...) {
            side.error = std::current_exception();
        }
    };
    std::vector<QFuture<void>> others;
    // Starts at 1 because entry 0 is read on this thread: three sides need two more pool tasks, a
    // single side none.
    for (std::size_t i = 1; i < sides.size(); ++i)
        others.push_back(QtConcurrent::run(&*pool_, [&load, &side = sides[i]] { load(side); }));
    if (!sides.empty())
        load(sides.front());
    // The pool tasks refer to `load` and `sides` on this stack, so all must end before anything is
    // rethrown or returned.
    for (QFuture<void>& other : others)
        other.waitForFinished();
    for (const Side& side : sides)
        if (side.error)
            std::rethrow_exception(side.error);
}

void TLDiffLoader::loadSide(const QString& path, zqwutil::Document& document)
{
    TLSuperDoc* superDoc = document.doc();
    auto* delegate = qobject_cast<TLDiffDocumentDelegate*>(superDoc->delegate());
    // A legacy text file is read by the workspace loader through the delegate.
    try {
        document.load(vxk::UString::fromQString(path));
    } catch (...) {
        // The password is kept no longer than the load needs it.
        if (delegate)
            delegate->setPassword(QString());
        throw;
    }
    if (delegate)
        delegate->setPassword(QString());
    // Set only after a successful load, in absolute native form. This is the path that `recompare`
    // hands back and `loadSides` checks against.
    superDoc->setPathName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), true);
    superDoc->dataCacheManager()->resetCache();
    if (delegate) {
        // Connected after the load, so operations during reading are not reported. As a document
        // is loaded once, a re-comparison adds no second connection.
        connect(delegate, &DocumentController::operationStarted, this, &TLDiffLoader::operationStarted);
        connect(delegate, &DocumentController::operationEnded, this, &TLDiffLoader::onOperationEnded);
        connect(delegate, &DocumentController::translationStarted, &mainWindow_,
                &TLMainWindow::onWorkspaceTranslationStarted);
        connect(delegate, &DocumentController::translationFinished, &mainWindow_,
                &TLMainWindow::onTranslationFinished);
    }
}

void TLDiffLoader::openClosedSubDocs()
{
    // The base entry is null in a two-way comparison; `hasClosedSubDoc` accepts that and its flag
    // stays false.
    TLSuperDoc* sides[] = {beforeSuperDoc(), afterSuperDoc(), baseSuperDoc()};
    bool closed[] = {false, false, false};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        closed[i] = hasClosedSubDoc(sides[i]);
        any = any || closed[i];
    }
    if (!any)
        return;
    Q_EMIT hideProgressDialog();
    bool open = false;
    // `open` is written through a reference to this stack, which relies on the call returning only
    // after the question is answered.
    TLDiffDocumentDelegate::runOnGuiThread([this, &open] {
        qzyvmessagebox_optargs::ShowWarning options;
        options.informativeText =
            tr("The selected workspaces contain embedded custom transformers with closed definition tabs. Contents in "
               "closed tabs cannot be compared. To ensure a full comparison, we recommend you open all tabs.");
        options.questionText = tr("Do you want to open all tabs automatically?<br/>");
        options.yesNoButtons = true;
        options.defaultYes = false;
        open = QZYVMessageBox::showWarning(&mainWindow_, tr("Detected Closed Custom Transformers."), options);
    });
    if (open) {
        for (int i = 0; i < 3; ++i) {
            if (closed[i])
                openSubDocs(sides[i]);
        }
    }
    Q_EMIT showProgressDialog();
}

void TLDiffLoader::onTaskFinished()
{
    taskTimes_.completedAt = QDeadlineTimer::current(Qt::PreciseTimer).deadline();
    // Cleared before the signal below, so a slot may start a re-comparison or a reset at once.
    comparing_ = false;
    // Switches even after a failure; `results` then shows an empty slot, not the previous result.
    current_ = building_;
    // Only fresh loads had their notifiers suppressed. The flag is taken and cleared together, so
    // this happens once per load.
    if (std::exchange(freshLoad_, false)) {
        reinstallNotifiers(beforeSuperDoc());
        reinstallNotifiers(afterSuperDoc());
        reinstallNotifiers(baseSuperDoc());
    }
    const Results& done = results();
    // In a three-way comparison `beforeAfter` need not be tested: it is built before the other
    // two, so their presence implies it.
    const bool success = baseDocument_ ? (done.baseBefore && done.baseAfter) : done.beforeAfter.has_value();
    Q_EMIT comparisonFinished(success);
    // Runs after the signal, so its directly connected slots still find the documents and results
    // alive.
    if (resetPending_)
        resetNow();
}

// --- Ending -------------------------------------------------------------------------------------------------

void TLDiffLoader::reset()
{
    if (comparing_) {
        // The task still reads the documents: they go in the completion step.
        resetPending_ = true;
        return;
    }
    resetNow();
}

// Can be called repeatedly or with nothing loaded. Titles, merge target, `current_` and the error
// message are left untouched.
void TLDiffLoader::resetNow()
{
    resetPending_ = false;
    slots_[0].clear();
    slots_[1].clear();
    // Documents call their controllers while they go, so they go first.
    beforeDocument_.reset();
    afterDocument_.reset();
    baseDocument_.reset();
    beforeController_.reset();
    afterController_.reset();
    baseController_.reset();
}

// `watcher_` is null as soon as this returns, so a second call does nothing, while the object
// itself lives until the event loop deletes it.
void TLDiffLoader::resetFuture()
{
    // Called from the watcher's own signal: it goes once that has returned.
    if (watcher_)
        watcher_.release()->deleteLater();
}

// --- Answers --------------------------------------------------------------------------------------------

TLSuperDoc* TLDiffLoader::beforeSuperDoc() const
{
    return beforeDocument_ ? beforeDocument_->doc() : nullptr;
}

TLSuperDoc* TLDiffLoader::afterSuperDoc() const
{
    return afterDocument_ ? afterDocument_->doc() : nullptr;
}

TLSuperDoc* TLDiffLoader::baseSuperDoc() const
{
    return baseDocument_ ? baseDocument_->doc() : nullptr;
}

QString TLDiffLoader::beforeTitle() const
{
    // A given title wins even when it is an empty string; only an absent one falls back to the
    // default.
    if (leftTitle_)
        return *leftTitle_;
    return isThreeWayMerge() ? tr("Ours") : tr("Editable");
}

QString TLDiffLoader::afterTitle() const
{
    if (rightTitle_)
        return *rightTitle_;
    return isThreeWayMerge() ? tr("Theirs") : tr("Read-Only");
}

QString TLDiffLoader::baseTitle() const
{
    return baseTitle_ ? *baseTitle_ : tr("Base");
}

QString TLDiffLoader::beforePropertyTitle() const
{
    if (leftTitle_)
        return *leftTitle_;
    // Falls back to the file name recorded in the diff, not to the role names of `beforeTitle`,
    // and is empty while there is no result.
    return hasBeforeAfterDiff() ? ui::wksp::diff::beforeFilename(beforeAfterDiff()) : QString();
}

QString TLDiffLoader::afterPropertyTitle() const
{
    if (rightTitle_)
        return *rightTitle_;
    return hasBeforeAfterDiff() ? ui::wksp::diff::afterFilename(beforeAfterDiff()) : QString();
}

QString TLDiffLoader::basePropertyTitle() const
{
    if (baseTitle_)
        return *baseTitle_;
    if (results().baseBefore)
        return ui::wksp::diff::beforeFilename(*results().baseBefore);
    return tr("Base");
}

QString TLDiffLoader::beforePathName() const
{
    const TLSuperDoc* doc = beforeSuperDoc();
    return doc ? doc->pathName() : QString();
}

QString TLDiffLoader::afterPathName() const
{
    const TLSuperDoc* doc = afterSuperDoc();
    return doc ? doc->pathName() : QString();
}

QString TLDiffLoader::basePathName() const
{
    const TLSuperDoc* doc = baseSuperDoc();
    return doc ? doc->pathName() : QString();
}

const TLDiffLoader::SuperDocumentDiff& TLDiffLoader::beforeAfterDiff() const
{
    // Checked in debug builds only; callers ask `hasBeforeAfterDiff` first.
    Q_ASSERT(results().beforeAfter);
    return *results().beforeAfter;
}

bool TLDiffLoader::hasBaseComparisons() const
{
    return results().baseBefore && results().baseAfter;
}

bool TLDiffLoader::useDefaultTabTitle() const
{
    return !baseDocument_ && !leftTitle_ && !rightTitle_;
}

bool TLDiffLoader::saveMergeTarget()
{
    // A merge target that is present but empty does not fall back to the left file: the path stays
    // empty and the method returns false without saving.
    const QString path = mergeTarget_ ? *mergeTarget_ : beforePathName();
    return beforeController_ && !path.isEmpty() && beforeController_->save(path);
}

const TLSuperDocOperation* TLDiffLoader::lastOperation() const
{
    const TLSuperDoc* doc = beforeSuperDoc();
    if (!doc)
        return nullptr;
    const TLSuperDocOperationStack& stack = doc->operationStack();
    // The stack's index is one past the current item: at index 3 this returns operation 2.
    return stack.operation(stack.index() - 1);
}

// Affects the left side only and is undone by `enableAppNotifiers`; without a left document both
// do nothing.
void TLDiffLoader::disableAppNotifiers()
{
    if (TLSuperDoc* doc = beforeSuperDoc()) {
        for (TLDoc* d : doc->documents()) {
            if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(d->appNotifier()))
                notifier->disableUpdates();
        }
    }
}

void TLDiffLoader::enableAppNotifiers()
{
    if (TLSuperDoc* doc = beforeSuperDoc()) {
        for (TLDoc* d : doc->documents()) {
            if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(d->appNotifier()))
                notifier->enableUpdates();
        }
    }
}

void TLDiffLoader::reportError()
{
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = errorMessage_;
    options.title = tr("Comparison Error");
    QZYVMessageBox::showError(&mainWindow_, tr("Unable to perform comparison."), options);
}

// --- Operations on compared documents ----------------------------------------------------------------------

bool TLDiffLoader::isRecomparisonSupported(const TLSuperDocOperation* operation)
{
    // Null does not count as a move, and neither does a compound nested in another, so both lead
    // to a re-comparison.
    const auto onlyMoves = [](const TLSuperDocOperation* op) {
        return op && (dynamic_cast<const ObjectBoundingBoxOperation*>(op) || dynamic_cast<const LinkMovePointOperation*>(op));
    };
    // One member that is not a move decides for the whole: two moves give false, a move plus any
    // other operation gives true. An empty compound gives false.
    if (const auto* compound = dynamic_cast<const TLSuperDocCompoundOperation*>(operation)) {
        for (int i = 0; i < compound->operationCount(); ++i) {
            if (!onlyMoves(compound->operationAt(i)))
                return true;
        }
        return false;
    }
    return !onlyMoves(operation);
}

void TLDiffLoader::onOperationEnded(const TLSuperDocOperation* operation)
{
    // An operation without effect is not recorded as a merge, yet `operationFinished` is still
    // emitted so that each end is announced.
    if (!operation || operation->isNoOp()) {
        Q_EMIT operationFinished(false);
        return;
    }
    TLDiffRecord::recordMerge(*operation);
    Q_EMIT operationFinished(isRecomparisonSupported(operation));
}

#include "moc_tldiffloader.cpp"
