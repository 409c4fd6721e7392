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
#include "server/qzyvserverresourcemanager.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/qzyvsplashscreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    exitCode_ = exitCode;

    delete installer_;
    installer_ = nullptr;
    return exitCode;
}

namespace {
// An exit-code file holds a number; anything longer is some other file given by mistake.
constexpr off_t kExitCodeDumpMaxSize = 64;
} // namespace

void TLApp::writeExitCodeToDumpFile(int code) const
{
    const QString value = commandLine_.values.value(kExitCodeDumpFile);
    if (value.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(QFileInfo(value).absoluteFilePath());
    const auto refuse = [this, &path](const QString& why) {
        logError(tr("Could not write the exit code to '%1': %2").arg(path, why));
    };
    // Only a regular file or a new one: a symbolic link is not followed, a FIFO or device is not
    // waited on, and a file that holds more than an exit code (a workspace, say) is not replaced.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        refuse(errno == ELOOP ? tr("it is a symbolic link") : QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat info = {};
    QString why;
    if (::fstat(fd, &info) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(info.st_mode))
        why = tr("it is not a regular file");
    else if (info.st_size > kExitCodeDumpMaxSize)
        why = tr("it holds more than an exit code");
    if (why.isEmpty()) {
        const QByteArray text = QByteArray::number(code);
        if (::ftruncate(fd, 0) != 0 || ::write(fd, text.constData(), size_t(text.size())) != text.size())
            why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    if (!why.isEmpty())
        refuse(why);
}

void TLApp::exitInstance()
{
    if (session_)
        session_->logger().setMessageCallback(nullptr);

    delete mainWindow_;
    mainWindow_ = nullptr;
    transWndMgr_ = nullptr;

    // The server's resource adapters point into the workspace: they go, giving back what they changed,
    // before it does.
    QZYVServerResourceManager::instance()->reset({}, {}, false);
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

    // The run's outcome, now that everything it showed and edited has been taken down.
    if (exitCode_) {
        writeExitCodeToDumpFile(*exitCode_);
        exitCode_.reset();
    }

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
