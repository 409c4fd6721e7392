// Installs the transformer definition, custom format, transformer list or package named at start-up
// (install mode), tells the user the outcome and ends the event loop.
#pragma once

#include <QObject>
#include <QString>

namespace zyv::v1_1 {
class ISession;
}

class CommandLineInstaller : public QObject
{
    Q_OBJECT

public:
    // The event that starts the install; posted once by the application object.
    static const int kInstallEventType;

    CommandLineInstaller(zyv::v1_1::ISession* session, const QString& path, bool queryOnInstall, bool forceOpen);
    ~CommandLineInstaller() override;

    bool event(QEvent* event) override;

protected:
    // Installs the file and then quits the application.
    virtual void doInstall();

private:
    zyv::v1_1::ISession* session_ = nullptr;
    QString path_;
    bool queryOnInstall_ = true;
    bool forceOpen_ = false;
};
