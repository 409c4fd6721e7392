#include "app/qmactrellanapp.h"

#include "app/tlapp.h"

#include <QFileInfo>
#include <QFileOpenEvent>
#include <QProcess>

namespace {

QMacTrellanApp::InstanceStarter& instanceStarter()
{
    static QMacTrellanApp::InstanceStarter starter;
    return starter;
}

} // namespace

QMacTrellanApp::QMacTrellanApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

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
        pendingFileOpenPath_ = static_cast<QFileOpenEvent*>(event)->file();
        if (TLApp::instance_->mainWindow()) {
            openInNewInstance(pendingFileOpenPath_);
            return true;
        }
    }
    return QApplication::event(event);
}
