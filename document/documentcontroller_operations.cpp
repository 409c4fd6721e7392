// DocumentController: bracketing every operation on the super document, stopping a running
// translation, breakpoint changes for a running debug translation, and the server parameters.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "canvas/tldoccanvasnotifier.h"
#include "document/qzyvstringarray.h"
#include "ipc/zyvcommclient.h"
#include "ipc/zyvcommrequestprotocol.h"
#include "mainwindow/tlmainwindow.h"
#include "params/modelform.h"
#include "run/tltranswndmgr.h"
#include "run/trellandebugger.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "toolkit/throwable.h"
#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QUrl>

#include <exception>

namespace {

// Key under which a condition arrives among the changed values. remoteBreakpointRequest holds it
// back from the plain name/value pairs and, if it is sent at all, puts it last in converted form.
const QString kTestClause = QStringLiteral("TEST_CLAUSE");

// The condition with the values of its second and fourth words unpacked, and those holding an "<at>"
// wrapped for evaluation by the running translation.
QString operationsConvertCondition(const QString& condition, const TLDoc* doc, const QString& breakpointId)
{
    // Without a document the word stays packed, but the test for the marker below still applies to
    // it.
    const auto convertWord = [doc, &breakpointId](const QString& word) {
        // References expanded, the parsable-text encoding kept: an encoded word is evaluated as such.
        const QString unpacked = doc ? doc->unpackValue(word, TLParameterOwner::kUnpackExpanded) : word;
        if (!unpacked.contains(QLatin1String("<at>")))
            return unpacked;
        // An unpacked word <at>Value(x) for breakpoint 7 becomes
        // @EvaluateExpression(FDIV,STRING_ENCODED,<at>Value(x),BREAKPOINT_7). The breakpoint's id
        // is part of the expression, so the same condition converts differently for two
        // breakpoints.
        return QStringLiteral("@EvaluateExpression(FDIV,STRING_ENCODED,") + unpacked + QStringLiteral(",BREAKPOINT_")
            + breakpointId + QLatin1Char(')');
    };
    QStringList lines = condition.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // The split keeps empty parts, so joining with one space restores the spacing exactly. In
        // "a b c d" the words b and d are converted while a and c pass through untouched.
        QStringList words = line.split(QLatin1Char(' '));
        // The size checks let short lines through: a line of two or three words has just its
        // second word converted, and an empty or one-word line stays as it is.
        if (words.size() >= 2)
            words[1] = convertWord(words[1]);
        if (words.size() >= 4)
            words[3] = convertWord(words[3]);
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Whether a breakpoint has a condition: its condition parameter is anything but "no" (in any letter
// case); a missing parameter reads as empty and so counts as a condition.
bool operationsBreakpointHasCondition(const Breakpoint& breakpoint)
{
    return breakpoint.getParameterValue(Breakpoint::kParmBreakpointCondition)
               .compare(QLatin1String("no"), Qt::CaseInsensitive)
        != 0;
}

} // namespace

// --- Running operations ---------------------------------------------------------------------------------

bool DocumentController::executeOperation(std::unique_ptr<TLSuperDocOperation> op, bool noWaitCursor)
{
    if (!op)
        return false;
    // Delegate and description are fetched before the operation runs, because a failed run deletes
    // it and the error report still needs both.
    TLSuperDocDelegate* delegate = op->superDoc().delegate();
    const QString what = op->description();
    // The stack owns the operation from here on; after a failure it has rolled it back and deleted it.
    TLSuperDocOperation* owned = op.release();
    return runReported(delegate, what, [owned, noWaitCursor] { owned->execute(noWaitCursor); });
}

// Runs the work and turns a failure into a log entry and a message, with false as the result.
// Exceptions that are neither vxk::Throwable nor std::exception pass on to the caller.
bool DocumentController::runReported(TLSuperDocDelegate* delegate, const QString& what,
                                     const std::function<void()>& work)
{
    const auto report = [delegate, &what](const vxk::Throwable& error) {
        const QString text =
            what.isEmpty() ? tr("The change could not be made.") : tr("The change '%1' could not be made.").arg(what);
        // With no delegate there is nobody to show a message, so the text goes to Qt's warning
        // output instead.
        if (!delegate) {
            qWarning("%s %s", qPrintable(text), qPrintable(error.message()));
            return;
        }
        delegate->logError(text + QLatin1Char(' ') + error.message());
        delegate->showException(text, error, delegate->appDisplayName());
    };
    try {
        work();
        return true;
    } catch (const vxk::Throwable& error) {
        report(error);
    } catch (const std::exception& error) {
        // Wrapping the standard exception lets both kinds of failure go through the same report,
        // which expects a Throwable.
        report(vxk::Exception(QString::fromUtf8(error.what())));
    }
    return false;
}

// --- Bracketing ------------------------------------------------------------------------------------------

void DocumentController::startOperation(const TLSuperDocOperation* op, bool waitCursor) const
{
    Q_UNUSED(op);
    // Entries left by an earlier operation are dropped here, so the list read after this one does
    // not mix the two.
    if (TLApp::instance_)
        TLApp::instance_->failedPackages().clear();
    // A wait cursor set here has to be taken back by passing restoreCursor to the matching
    // endOperation call.
    if (waitCursor)
        QZYVSetCursorToWait();
    if (TLSuperDoc* doc = document()) {
        // Canvas updates stay off until endOperation turns them on again. Documents whose notifier
        // is of another kind are passed over.
        for (TLDoc* d : doc->documents()) {
            if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(d->appNotifier()))
                notifier->disableUpdates();
        }
    }
    // The method is const but the signal is not, hence the cast. Emitting last means that
    // listeners run with canvas updates already off.
    Q_EMIT const_cast<DocumentController*>(this)->operationStarted();
}

// Undoes startOperation: canvases first, then the cache state, then the cursor. The signal comes
// last so that listeners find all of this done.
void DocumentController::endOperation(const TLSuperDocOperation* op, bool restoreCursor)
{
    if (TLSuperDoc* doc = document()) {
        for (TLDoc* d : doc->documents()) {
            if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(d->appNotifier()))
                notifier->enableUpdates();
        }
    }
    // The operation may be null; the cache refresh is then skipped, yet the signal below is still
    // sent with the null pointer. Extra operations attached to it can call for the refresh on
    // their own.
    if (op && (op->affectsCacheState() || op->extraOperationsAffectCacheState())) {
        if (TLSuperDoc* doc = document())
            doc->dataCacheManager()->updateStateAll();
    }
    if (restoreCursor)
        QZYVRestoreCursor();
    Q_EMIT operationEnded(op);
}

// --- Stopping a translation -----------------------------------------------------------------------------

bool DocumentController::interruptTranslation(bool quitting)
{
    TLMainWindow* window = doccontroller::mainWindow();
    // True tells the caller to go ahead. With no main window, or nothing being translated or
    // debugged, there is nothing to ask about.
    if (!window || (!window->isTranslating() && !window->isDebugging()))
        return true;
    bool checked = false;
    const QString text = quitting
        ? tr("A translation is still in progress.\n\nDo you want to stop the translation and quit Trellan?")
        : tr("A translation is still in progress.\n\nDo you want to stop the translation and close the workspace?");
    const QMessageBox::StandardButton answer =
        QZYVMessageBox::showMessageBox(window, QMessageBox::Warning, appDisplayName(), text, QString(), QString(),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
    // Any answer other than Yes leaves the translation running and tells the caller not to quit or
    // close.
    if (answer != QMessageBox::Yes)
        return false;
    if (TLTransWndMgr* manager = TLApp::instance_->transWndMgr())
        manager->abortTranslation();
    return true;
}

// --- Remote breakpoints ------------------------------------------------------------------------------------

std::pair<QString, QStringList> DocumentController::remoteBreakpointRequest(TLFeatLink* link, bool enabled,
                                                                            const QHash<QString, QString>& changed)
{
    const QString id = link ? link->breakpointId() : QString();
    // With no changed values the request is just the switch: breakpoint 7 with enabled false gives
    // STATE with 7 and DISABLE. Once there are changed values, enabled plays no part in the
    // request.
    if (changed.isEmpty())
        return {QStringLiteral("STATE"), {id, enabled ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")}};
    QStringList arguments{QStringLiteral("ID"), id};
    QString condition;
    // A QHash has no fixed order, so the pairs may go out in any sequence; just the leading ID and
    // the trailing condition have set places.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        // Parameters marked inactive in the form are left out of the request altogether.
        if (it.value() == ui::param::model::Form::kInactiveValue)
            continue;
        if (it.key() == kTestClause) {
            condition = it.value();
            continue;
        }
        arguments << it.key() << it.value();
    }
    const Breakpoint* breakpoint = link ? link->breakpoint() : nullptr;
    // The condition goes out when the breakpoint's own condition parameter is not "no" and the
    // changed text is not empty. A non-null breakpoint implies a non-null link, so the link can be
    // used for its document here.
    if (breakpoint && operationsBreakpointHasCondition(*breakpoint) && !condition.isEmpty())
        arguments << kTestClause << operationsConvertCondition(condition, link->document(), id);
    return {QStringLiteral("UPDATE"), arguments};
}

bool DocumentController::updateRemoteBreakpoint(TLFeatLink* link, bool enabled, const QHash<QString, QString>& changed)
{
    // The request goes to the active controller's debugger, and only when the application reports
    // its document ready.
    DocumentController* controller =
        TLApp::instance_ && TLApp::instance_->isDocumentReady() ? TLApp::instance_->activeController() : nullptr;
    TrellanDebugger* debugger = controller ? controller->debugger() : nullptr;
    // Without a debugger or a connection there is no running translation to inform, and the result
    // is false, just as for a request that did not succeed.
    if (!debugger || !debugger->connection())
        return false;
    const auto [request, arguments] = remoteBreakpointRequest(link, enabled, changed);
    QZYVStringArray texts;
    for (const QString& argument : arguments)
        texts.append(argument.toLocal8Bit().constData());
    // Through the debugger: its request thread may replace the connection meanwhile.
    return debugger->performRequest(request, texts) == ZYVCommRequestProtocol::SuccessResult;
}

// --- Server parameters ----------------------------------------------------------------------------------------

void DocumentController::updateZYVCorvixParameters()
{
    TLSuperDoc* doc = document();
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    GlobalParameterMgr* manager = main ? main->globalParameterManager() : nullptr;
    if (!manager)
        return;
    // When the server is not connected, a default-constructed info is used, so the values of an
    // earlier connection are overwritten rather than left standing.
    const corvix_rest_api::Manager::ConnectionInfo connection =
        QZYVServerManager::instance()->connectedState() == QZYVServerManager::Connected
        ? corvix_rest_api::Manager::instance()->connectionInfo()
        : corvix_rest_api::Manager::ConnectionInfo();
    manager->updateAutosetParameterValue(QStringLiteral("ZYV_SERVER_WEB_URL"), connection.serverUrl);
    // Just the host part is kept, without scheme, port or path; an empty address yields an empty
    // host.
    manager->updateAutosetParameterValue(QStringLiteral("ZYV_SERVER_HOST"),
                                         QUrl(connection.serverUrl, QUrl::TolerantMode).host(QUrl::FullyDecoded));
    // For any other kind of authentication the parameter is written as empty, which also clears a
    // user name set before.
    manager->updateAutosetParameterValue(QStringLiteral("ZYV_SERVER_RUNTIME_USER"),
                                         connection.authenticationKind == 3 ? connection.userName : QString());
}
