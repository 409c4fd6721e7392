// An application object that knows whether another process of the same program and user already runs,
// and can hand that process a text message (QtLocalPeer). The first process receives the messages of
// later ones through messageReceived().
#pragma once

#include <QApplication>

class QtLocalPeer;

class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    // The id is the program's application name (from argv[0]) unless given.
    QtSingleApplication(int& argc, char** argv, bool gui, const QString& id = QString());

    // Whether another process of this program and user runs; the first to ask while none does becomes
    // the one that receives.
    bool isRunning();
    bool sendMessage(const QString& message, int timeoutMs = 5000);
    QString id() const { return id_; }

Q_SIGNALS:
    void messageReceived(const QString& message);

private:
    QString id_;
    QtLocalPeer* peer_;
};
