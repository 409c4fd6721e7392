/*
 * Passes every event of the application through one exception barrier and turns the desktop's
 * file-open requests into either a remembered path or a new process. Which of the two happens
 * depends on whether TLApp exists and already has a main window; start-up collects the remembered
 * path later. The instance starter and the flag against nested error boxes are function-local
 * statics, so the whole process shares them.
 */
#include "app/qmactrellanapp.h"

#include "app/tlapp.h"
#include "log/qzyvlogmanager.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvmessagebox.h"

#include <QFileInfo>
#include <QFileOpenEvent>
#include <QProcess>

#include <exception>

namespace {

// An empty function, the initial state, makes openInNewInstance start the detached process itself.
QMacTrellanApp::InstanceStarter& instanceStarter()
{
    static QMacTrellanApp::InstanceStarter starter;
    return starter;
}

// Logs and shows an exception that reached the event dispatch. A second one while the box is up (or
// thrown by the box itself) is only logged.
void reportUncaughtException(const QString& message)
{
    static bool reporting = false;
    const QString text = QCoreApplication::translate("QMacTrellanApp", "An unexpected error occurred.");
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logError(text + QLatin1Char(' ') + message, QStringLiteral("tl"));
    qCritical("%s %s", qPrintable(text), qPrintable(message));
    if (reporting)
        return;
    reporting = true;
    // This runs inside the handlers of the noexcept guardDispatch, so an exception leaving it
    // would end the process through std::terminate.
    try {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = message;
        options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QCoreApplication::applicationName();
        QZYVMessageBox::showError(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, text, options);
    } catch (...) {
        qCritical("The error could not be shown.");
    }
    // Reached after a failed box too, so the next exception gets a box again.
    reporting = false;
}

} // namespace

QMacTrellanApp::QMacTrellanApp(int& argc, char** argv) : QApplication(argc, argv) { }

QMacTrellanApp::~QMacTrellanApp() = default;

bool QMacTrellanApp::openInNewInstance(const QString& path)
{
    // A path that starts with "-" would read as an option: hand it over absolute.
    const QStringList arguments{QFileInfo(path).absoluteFilePath()};
    if (const InstanceStarter& starter = instanceStarter())
        return starter(QCoreApplication::applicationFilePath(), arguments);
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

void QMacTrellanApp::setInstanceStarter(InstanceStarter starter)
{
    instanceStarter() = std::move(starter);
}

bool QMacTrellanApp::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen && TLApp::instance_) {
        // While no main window exists the path waits here for TLApp, which takes it only when the
        // command line names no file; a later request overwrites an earlier one.
        pendingFileOpenPath_ = static_cast<QFileOpenEvent*>(event)->file();
        if (TLApp::instance_->mainWindow()) {
            openInNewInstance(pendingFileOpenPath_);
            return true;
        }
    }
    return QApplication::event(event);
}

bool QMacTrellanApp::notify(QObject* receiver, QEvent* event)
{
    // The qualified call reaches Qt's own delivery; an unqualified one would re-enter this
    // override without end.
    return guardDispatch([this, receiver, event] { return QApplication::notify(receiver, event); });
}

bool QMacTrellanApp::guardDispatch(const std::function<bool()>& dispatch) noexcept
{
    try {
        return dispatch();
    } catch (const vxk::Throwable& error) {
        reportUncaughtException(error.message());
    } catch (const std::exception& error) {
        reportUncaughtException(QString::fromUtf8(error.what()));
    } catch (...) {
        reportUncaughtException(QCoreApplication::translate("QMacTrellanApp", "Unknown exception."));
    }
    return false;
}

#include "moc_qmactrellanapp.cpp"
