#include "app/commandlineinstaller.h"

#include "app/tlapp.h"
#include "widgets/qzyvmessagebox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

const int CommandLineInstaller::kInstallEventType = QEvent::registerEventType();

CommandLineInstaller::CommandLineInstaller(zyv::v1_1::ISession* session, const QString& path, bool queryOnInstall,
                                           bool forceOpen)
    : session_(session),
      path_(path),
      queryOnInstall_(queryOnInstall),
      forceOpen_(forceOpen)
{ }

CommandLineInstaller::~CommandLineInstaller() = default;

bool CommandLineInstaller::event(QEvent* event)
{
    if (event->type() == QEvent::Type(kInstallEventType)) {
        doInstall();
        return true;
    }
    return QObject::event(event);
}

void CommandLineInstaller::doInstall()
{
    // Installing from the command line is not available in this build: say so instead of pretending.
    qzyvmessagebox_optargs::ShowError options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    QZYVMessageBox::showError(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr,
                              tr("'%1' was not installed: installing from the command line is not available in "
                                 "this build.")
                                  .arg(QFileInfo(path_).fileName()),
                              options);
    QCoreApplication::quit();
}

#include "moc_commandlineinstaller.cpp"
