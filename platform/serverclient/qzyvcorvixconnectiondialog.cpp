/*
 * Builds a small form whose answer is read back after it closes: exec() gives Accepted, Rejected
 * or kDisconnect, and address() and token() give the typed values with outer blanks removed. Each
 * edit of either field runs updateButtons(), which uses those same accessors, so Connect is
 * offered exactly when both would return something. Scripted values go in through the fields and
 * take the same path as typing.
 */
#include "qzyvcorvixconnectiondialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QZYVCorvixConnectionDialog::QZYVCorvixConnectionDialog(const QString& address, bool connected, QWidget* parent)
    : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("CorvixConnectionDialog"));
    setWindowTitle(tr("Connect to ZYV Corvix"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Enter the address of the ZYV Corvix server and the token it gave you. A server on "
                                "another computer needs an https address."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    address_ = new QLineEdit(address, this);
    address_->setObjectName(QStringLiteral("ServerAddress"));
    address_->setPlaceholderText(QStringLiteral("https://corvix.example.com"));
    token_ = new QLineEdit(this);
    token_->setObjectName(QStringLiteral("ServerToken"));
    token_->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Server &address:"), address_);
    form->addRow(tr("&Token:"), token_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    connect_ = buttons->addButton(tr("Connect"), QDialogButtonBox::AcceptRole);
    connect_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // A button with DestructiveRole makes the box emit neither accepted nor rejected, so it needs
    // its own connection. done() closes the dialog with 2, apart from Rejected (0) and Accepted
    // (1).
    if (connected) {
        QPushButton* disconnect = buttons->addButton(tr("Disconnect"), QDialogButtonBox::DestructiveRole);
        connect(disconnect, &QPushButton::clicked, this, [this] { done(kDisconnect); });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(address_, &QLineEdit::textChanged, this, &QZYVCorvixConnectionDialog::updateButtons);
    connect(token_, &QLineEdit::textChanged, this, &QZYVCorvixConnectionDialog::updateButtons);
    // The proposed address was set before the signals were connected, so the first state is worked
    // out by hand; with the token still empty, Connect starts disabled.
    updateButtons();
    (address.isEmpty() ? address_ : token_)->setFocus();
}

QZYVCorvixConnectionDialog::~QZYVCorvixConnectionDialog() = default;

QString QZYVCorvixConnectionDialog::address() const
{
    return address_->text().trimmed();
}

QByteArray QZYVCorvixConnectionDialog::token() const
{
    return token_->text().trimmed().toUtf8();
}

void QZYVCorvixConnectionDialog::updateButtons()
{
    // Trimmed values are tested: a field holding only spaces counts as empty.
    connect_->setEnabled(!address().isEmpty() && !token().isEmpty());
}

void QZYVCorvixConnectionDialog::applyScriptedValues(const QVariantMap& values)
{
    // A key that is absent leaves its field as it was.
    if (values.contains(QStringLiteral("address")))
        address_->setText(values.value(QStringLiteral("address")).toString());
    if (values.contains(QStringLiteral("token")))
        token_->setText(values.value(QStringLiteral("token")).toString());
}

QVariantMap QZYVCorvixConnectionDialog::recordedValues() const
{
    // The mask always has eight characters, so it does not give away the token's length; an empty
    // text records that none was typed.
    return QVariantMap{{QStringLiteral("address"), address()},
                       {QStringLiteral("token"), token().isEmpty() ? QString() : QStringLiteral("********")}};
}
