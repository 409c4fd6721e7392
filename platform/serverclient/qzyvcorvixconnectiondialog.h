// Asks where the ZYV Corvix server is and for its token: "Connect to ZYV Corvix", with the server's
// address (https, or http on this computer) and the token, typed hidden. While a server is connected it
// also offers to disconnect. It checks nothing itself: the connection command does, and says why it
// refuses. The token is never recorded in clear, not even in test mode.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QVariantMap>

class QLineEdit;
class QPushButton;

class QZYVCorvixConnectionDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // What exec() answers besides Accepted (connect) and Rejected.
    static constexpr int kDisconnect = 2;

    // `address`: proposed in the address field; `connected`: a server is connected (offer Disconnect).
    QZYVCorvixConnectionDialog(const QString& address, bool connected, QWidget* parent);
    ~QZYVCorvixConnectionDialog() override;

    QString address() const;
    QByteArray token() const;

    QLineEdit* addressEdit() const { return address_; }
    QLineEdit* tokenEdit() const { return token_; }

    // Test mode: "address" and "token" fill the fields.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

private:
    void updateButtons();

    QLineEdit* address_ = nullptr;
    QLineEdit* token_ = nullptr;
    QPushButton* connect_ = nullptr;
};
