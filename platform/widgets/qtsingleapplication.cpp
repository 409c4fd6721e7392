#include "widgets/qtsingleapplication.h"

#include "widgets/qtlocalpeer.h"

QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool gui, const QString& id)
    : QApplication(argc, argv),
      id_(id.isEmpty() ? QCoreApplication::applicationName() : id),
      peer_(new QtLocalPeer(id_, this))
{
    Q_UNUSED(gui); // the suite's programs always run with their graphical interface
    connect(peer_, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

bool QtSingleApplication::isRunning()
{
    return peer_->isClient();
}

bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    return peer_->sendMessage(message, timeoutMs);
}

#include "moc_qtsingleapplication.cpp"
