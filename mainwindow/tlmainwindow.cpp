#include "mainwindow/tlmainwindow.h"

#include "app/tlapp.h"
#include "compare/tldiffmanager.h"
#include "log/qzyvlogmanager.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tllogview.h"
#include "navigator/tlsuperdocview.h"
#include "run/tltranswndmgr.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

TLMainWindow::TLMainWindow(zyv::v1_1::ISession& session, QWidget* parent) : QZYVMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(1200, 800);

    superView_ = new TLSuperDocView(this);
    setCentralWidget(superView_);
    connect(superView_, &TLSuperDocView::currentCanvasChanged, this, &TLMainWindow::currentCanvasChanged);

    logDock_ = new QDockWidget(tr("Translation Log"), this);
    logDock_->setObjectName(QStringLiteral("TranslationLogDock"));
    logView_ = new TLLogView(logDock_);
    logDock_->setWidget(logView_);
    if (QZYVLogManager* manager = QZYVLogManager::instance())
        manager->attachLogWidget(QString(), logView_);
    addDockWidget(Qt::BottomDockWidgetArea, logDock_);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    diffManager_ = new TLDiffManager(*this);
    superView_->connectDelegate(true);
    updateFrameTitle();
}

TLMainWindow::~TLMainWindow() = default;

TLSuperDocView* TLMainWindow::superView() const
{
    if (diffManager_ && diffManager_->isActive()) {
        if (TLSuperDocView* view = diffManager_->currentView())
            return view;
    }
    return superView_;
}

void TLMainWindow::refreshDockWidgets()
{
    if (superView_)
        superView_->refreshStartView();
}

void TLMainWindow::updateFrameTitle()
{
    TLApp* app = TLApp::instance_;
    QString title = app ? app->titleOverride() : QString();
    TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    if (title.isEmpty()) {
        const QString name = app ? app->appDisplayName() : QCoreApplication::applicationName();
        title = doc ? QStringLiteral("%1[*] - %2").arg(doc->workspaceTitle(), name) : name;
    }
    if (isTranslating())
        title = tr("(Running)") + QLatin1Char(' ') + title;
    setWindowTitle(title);
    setWindowFilePath(doc ? doc->pathName() : QString());
    setWindowModified(doc && doc->operationStack().isModified());
}

void TLMainWindow::showLogWindow(bool show)
{
    logDock_->setVisible(show);
    if (show)
        logDock_->raise();
}

void TLMainWindow::logViewMessage(const QString& text, int level)
{
    logView_->message(text, level);
}

void TLMainWindow::logHelpStatusMessage(bool available)
{
    if (helpStatusLogged_ && *helpStatusLogged_ == available)
        return;
    helpStatusLogged_ = available;
    if (TLApp::instance_) {
        TLApp::instance_->logInfo(available ? tr("Help is available.")
                                            : tr("Help is not available: no help pages were found."));
    }
}

bool TLMainWindow::publishToServer()
{
    // There is no server connection in this build: say so rather than pretend to publish.
    qzyvmessagebox_optargs::ShowError options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    QZYVMessageBox::showError(this, tr("The workspace could not be published: there is no server connection."),
                              options);
    return false;
}

bool TLMainWindow::republishToServer()
{
    return publishToServer();
}

void TLMainWindow::clearStatusBar()
{
    statusBar()->clearMessage();
}

void TLMainWindow::setImmediateShutdown(bool on)
{
    immediateShutdown_ = on;
    if (on)
        QTimer::singleShot(0, this, &TLMainWindow::onIdle);
}

void TLMainWindow::onIdle()
{
    if (!immediateShutdown_)
        return;
    // Start-up may still be serving events itself; wait for the event loop proper.
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, this, &TLMainWindow::onIdle);
        return;
    }
    QCoreApplication::quit();
}

bool TLMainWindow::isTranslating() const
{
    const TLTransWndMgr* manager = findChild<TLTransWndMgr*>(QString(), Qt::FindDirectChildrenOnly);
    return manager && manager->isTranslating();
}

void TLMainWindow::onWorkspaceTranslationStarted()
{
    if (auto* manager = findChild<TLTransWndMgr*>(QString(), Qt::FindDirectChildrenOnly))
        manager->setTranslating(true);
    updateFrameTitle();
}

void TLMainWindow::onTranslationFinished(ui::ExitStatus status)
{
    Q_UNUSED(status);
    if (auto* manager = findChild<TLTransWndMgr*>(QString(), Qt::FindDirectChildrenOnly))
        manager->setTranslating(false);
    debugging_ = false;
    updateFrameTitle();
}

bool TLMainWindow::isDebugging() const
{
    ZYV_NOT_BUILT("TLMainWindow::isDebugging: runs that stop at breakpoints");
    return debugging_;
}
