/*
 * Drives one command that starts a workspace run when the main window is idle and aborts it while
 * translating. updateState picks the icon, texts and shortcut from the window's translation state
 * and, when idle, from the cached answers of the base class about what would run. onTriggered does
 * not rely on those answers: it has the cache states read again before it decides between a run
 * and a message that nothing needs running. Both take the mode parameters from the active
 * workspace's main document.
 */
#include "run/tlrunstopworkspaceaction.h"

#include "app/tlapp.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvmnemonic.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QGuiApplication>
#include <QThread>
#include <QList>
#include <QWidget>

namespace {

TLMainDoc* runStopMainDocument()
{
    TLApp* app = TLApp::instance_;
    TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    return doc ? doc->mainDocument() : nullptr;
}

// A null document gives an empty string, which equals neither Yes nor No in the comparisons below.
QString runModeValue(const TLDoc* doc, const char* name)
{
    return doc ? doc->getParameterValue(QString::fromLatin1(name), TLParameterOwner::kUnpackDecoded) : QString();
}

} // namespace

TLRunStopWorkspaceAction::TLRunStopWorkspaceAction(TLMainWindow* window, QObject* parent)
    : TLRunAction(Run, nullptr, {}, MainMenu, window, parent)
{
    // A virtual call in a constructor resolves to this class's own version, so the icon and texts
    // are set before the command is first shown.
    updateState();
}

void TLRunStopWorkspaceAction::setIcon(IconState state)
{
    // Updates may come often while the state stays the same; returning here avoids looking up the
    // same icon again.
    if (state == iconState_)
        return;
    switch (state) {
    case RunIcon: setIconKey(QString::fromLatin1(qzyvres::Icon::kGenericRun)); break;
    case RunSamplesIcon: setIconKey(QString::fromLatin1(qzyvres::Icon::kTranslationRunIncomplete)); break;
    case RunDisabledIcon:
        // The qualified name is needed because this class's setIcon, which takes an IconState,
        // hides the one of QAction.
        QAction::setIcon(QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericRun)));
        break;
    case RunSamplesDisabledIcon:
        QAction::setIcon(
            QZYVResourceManager::getDisabledResourceIcon(QString::fromLatin1(qzyvres::Icon::kTranslationRunIncomplete)));
        break;
    case StopIcon: setIconKey(QString::fromLatin1(qzyvres::Icon::kGenericStop)); break;
    case NoIcon: break;
    }
    iconState_ = state;
}

QString TLRunStopWorkspaceAction::stopText()
{
    // Chosen once, the first time a run shows it: a mnemonic none of the holder's other entries uses.
    static const QString text = [this] {
        QWidget* holder = nullptr;
        // The first widget that holds the action supplies the other entries; failing that, the
        // parent is tried, and without either the text has no mnemonic.
        for (QObject* object : associatedObjects())
            if ((holder = qobject_cast<QWidget*>(object)))
                break;
        if (!holder)
            holder = qobject_cast<QWidget*>(parent());
        if (!holder)
            return tr("Stop Translation");
        // The mnemonic is assigned to the action's own text, so the text is set for a moment and
        // put back once the result has been read.
        const QString kept = QAction::text();
        setText(tr("Stop Translation"));
        QList<QAction*> others = holder->actions();
        others.removeAll(this);
        qzyv::assignUniqueMnemonic(this, others);
        const QString chosen = QAction::text();
        setText(kept);
        return chosen;
    }();
    // The text is a function-level static, so all instances share what the first call chose.
    return text;
}

void TLRunStopWorkspaceAction::updateState()
{
    TLMainWindow* window = mainWindow();
    if (!window)
        return;
    switch (window->translationState()) {
    case TLMainWindow::Translating:
        setIcon(StopIcon);
        setText(stopText());
        setIconText(tr("Stop"));
        setToolTip(tr("Stop Translation"));
        setStatusTip(tr("Stop the running translation"));
        // The run shortcut is taken away during a run, so pressing it again cannot abort the
        // translation.
        setShortcut(QKeySequence());
        return;
    case TLMainWindow::FinalizingCaches:
        setIcon(StopIcon);
        setText(tr("Stopping"));
        setIconText(tr("Stopping"));
        setToolTip(tr("Stopping Translation"));
        setStatusTip(tr("Stopping the translation and finalizing caches"));
        setEnabled(false);
        setShortcut(QKeySequence());
        return;
    case TLMainWindow::Idle: break;
    }
    // Has to come before isEnabled is read, since the choice of icon depends on the refreshed
    // enabled state.
    TLRunAction::updateState();
    int state = RunIcon;
    if (isEnabled()) {
        const bool nothing = !hasObjectsToRun();
        const bool incomplete = hasIncompleteCaches();
        // The sum relies on the order of the IconState values: something to run with complete
        // caches is 1, RunIcon, and nothing to run with incomplete caches is 1 + 2 + 1 = 4, which
        // must be RunSamplesDisabledIcon.
        state = 1 + 2 * int(nothing) + int(incomplete);
    }
    setIconText(tr("Run"));
    setIcon(IconState(state));
    QStringList lines;
    // These states only grey the icon; the command itself stays enabled, and triggering it reports
    // that nothing needs running.
    const bool upToDate = state == RunDisabledIcon || state == RunSamplesDisabledIcon;
    lines.append(upToDate ? tr("Data Caches are up-to-date") : tr("Run Workspace"));
    if (state == RunSamplesIcon || state == RunSamplesDisabledIcon) {
        lines.append(tr("Incomplete caches are treated as up-to-date and will be used during the run"));
        setText(tr("&Run Workspace With Incomplete Caches"));
    } else {
        setText(tr("&Run Workspace"));
    }
    if (TLMainDoc* mainDoc = runStopMainDocument()) {
        const std::pair<const char*, const char*> modes[] = {
            {"ENABLE_DATA_CACHING", QT_TR_NOOP("Data Caching is on")},
            {"PROMPT_FOR_PARAMS", QT_TR_NOOP("Prompt for user parameters")},
            {"STOP_AT_BREAKPOINTS", QT_TR_NOOP("Stop at breakpoints")},
            {"ENABLE_PERFORMANCE_PROFILING", QT_TR_NOOP("Enable performance profiling")}};
        for (const auto& [name, line] : modes)
            if (runModeValue(mainDoc, name) == QLatin1String("Yes"))
                lines.append(tr(line));
    }
    setToolTip(lines.join(QLatin1Char('\n')));
    setStatusTip(lines.join(QStringLiteral(". ")));
    // Gives back the shortcut that the translating and finalizing states cleared.
    if (context() == ContextMenu || context() == MainMenu)
        setShortcut(keptShortcut());
}

void TLRunStopWorkspaceAction::onTriggered()
{
    TLMainWindow* window = mainWindow();
    if (!isEnabled() || !window)
        return;
    if (window->translationState() == TLMainWindow::Translating) {
        window->abortTranslation();
        return;
    }
    // Leaves while caches are being finalized, when a run can be neither started nor aborted from
    // here.
    if (window->translationState() != TLMainWindow::Idle)
        return;
    TLMainDoc* mainDoc = runStopMainDocument();
    // Without caches to judge by, the whole workspace is handed over. Only an exact No counts as
    // caching off, so an empty value goes on to the cache check.
    if (!mainDoc || runModeValue(mainDoc, "ENABLE_DATA_CACHING") == QLatin1String("No")
        || mainDoc->getNodes(TLObjProps::ObjectTypes::fromInt(0x73)).isEmpty()) {
        window->runWorkspaceTranslation(Run, {});
        return;
    }
    // Must precede hasObjectsToRun, whose cached answer could otherwise stem from an older cache
    // state.
    readCacheStates();
    if (hasObjectsToRun()) {
        runObjects();
        return;
    }
    // Every cache is up to date: nothing runs, the log says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared before the messages are written, so that they are not wiped with the old log.
    if (TLLogView* log = window->getLogDialog())
        log->clear();
    if (runModeValue(mainDoc, "ENABLE_DATA_CACHING") == QLatin1String("Yes") && TLApp::instance_) {
        TLApp::instance_->logMessage(QStringLiteral(" "), ui::core::LogLevel(4));
        TLApp::instance_->logMessage(tr("Nothing to run for translation. All caches are up-to-date."),
                                     ui::core::LogLevel(5));
        TLApp::instance_->logMessage(QStringLiteral(" "), ui::core::LogLevel(4));
    }
    window->showLogWindow(true);
    // Blocks the calling thread for 100 ms, which keeps the wait cursor up at least that long.
    QThread::msleep(100);
    // Qt keeps override cursors on a stack, so an early return added above would leave the wait
    // cursor in place.
    QGuiApplication::restoreOverrideCursor();
}

#include "moc_tlrunstopworkspaceaction.cpp"
