// The application object's event loop, exit-code file and shutdown.
#include "app/tlapp.h"

#include "app/commandlineinstaller.h"
#include "app/tlconstants.h"
#include "app/tlsuperdocmanager.h"
#include "app/trellancallback.h"
#include "document/documentcontroller.h"
#include "engine/isession.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/localization.h"
#include "server/cache.h"
#include "telemetry/izyvusagestatssession.h"
#include "telemetry/qzyvtelemetrysession.h"
#include "telemetry/tracer.h"
#include "util/xmlplatform.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/qzyvsplashscreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int TLApp::run()
{
    delete splash_;
    splash_ = nullptr;

    if (installProgress_) {
        installer_ = new CommandLineInstaller(session_.get(), commandLine_.file,
                                              !commandLine_.isParameterSpecified(kDontQueryOnInstall),
                                              commandLine_.isParameterSpecified(kForceOpenFlag));
        QCoreApplication::postEvent(installer_, new QEvent(QEvent::Type(CommandLineInstaller::kInstallEventType)),
                                    Qt::NormalEventPriority);
    }

    const int exitCode = QApplication::exec();
    writeExitCodeToDumpFile(exitCode);

    delete installer_;
    installer_ = nullptr;
    return exitCode;
}

void TLApp::writeExitCodeToDumpFile(int code) const
{
    const QString value = commandLine_.values.value(kExitCodeDumpFile);
    if (value.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(QFileInfo(value).absoluteFilePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logError(tr("Could not write the exit code to '%1': %2").arg(path, file.errorString()));
        return;
    }
    {
        QTextStream stream(&file);
        stream << code;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        logError(tr("Could not write the exit code to '%1': %2").arg(path, file.errorString()));
}

void TLApp::exitInstance()
{
    if (session_)
        session_->logger().setMessageCallback(nullptr);

    delete mainWindow_;
    mainWindow_ = nullptr;
    transWndMgr_ = nullptr;

    delete superDocManager_;
    superDocManager_ = nullptr;

    if (session_) {
        if (engineDialog_) {
            session_->destroyZYVObjectsDialog(engineDialog_);
            engineDialog_ = nullptr;
        }
        session_.reset();
    }

    delete callback_;
    callback_ = nullptr;
    QZYVUtil::gTrellanInfo = nullptr;

    delete splash_;
    splash_ = nullptr;
    delete installProgress_;
    installProgress_ = nullptr;

    if (std::shared_ptr<zyv::internal::_v0::telemetry::Span> span =
            getTracer()->startSpan(QStringLiteral("application"))) {
        span->addEvent(QStringLiteral("finished"));
    }
    QZYVStopTelemetrySession();
    IZYVUsageStatsSession::endSession();
    zyv::pellox_rest_api::Cache::disable();
    destroyQApplication();
}

TLApp::~TLApp()
{
    exitInstance();

    for (const QString& dir : std::as_const(tempDirsToRemove_))
        QDir(dir).removeRecursively();

    instance_ = nullptr;

    delete recentFileManager_;
    recentFileManager_ = nullptr;

    tempDirsToRemove_.clear();
    failedPackages_.clear();
    commandLine_ = QZYVCommandLineInfo();
    titleOverride_.clear();

    delete controller_;
    controller_ = nullptr;

    // Last, once nothing that may parse XML is left.
    if (xmlPlatformStarted_) {
        zyvutil::terminateXmlPlatform();
        xmlPlatformStarted_ = false;
    }
}
