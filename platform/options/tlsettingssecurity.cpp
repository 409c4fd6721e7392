/*
 * Builds a page of two explanatory texts, one of them naming the connection key file. The page
 * holds no editable control and keeps no state, so applying it has nothing to write.
 */
#include "options/tlsettingssecurity.h"

#include "connections/connectionsecretcipher.h"
#include "uicore/settingsmanager.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

TLSettingsSecurity::TLSettingsSecurity(QWidget* parent) : OptionsPage(parent)
{
    setObjectName(QStringLiteral("TLSettingsSecurity"));
    auto* layout = new QVBoxLayout(this);
    auto* links = new QLabel(tr("Links in workspaces, catalogues and messages open only when they are web (http, "
                                "https) or mail addresses."),
                             this);
    links->setWordWrap(true);
    layout->addWidget(links);
    // Made only to ask for the key file's path. It is built on the settings directory, so the path
    // shown follows that directory.
    const ui::param::model::ConnectionSecretCipher cipher(ui::core::SettingsManager::instance()->settingsDirectory());
    auto* secrets = new QLabel(tr("Passwords and tokens of named connections are stored sealed, with a key that only "
                                  "you may read: %1")
                                   .arg(QDir::toNativeSeparators(cipher.keyFile())),
                               this);
    secrets->setObjectName(QStringLiteral("ConnectionKeyFile"));
    secrets->setWordWrap(true);
    // Lets the user select the path with the mouse and copy it.
    secrets->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(secrets);
    layout->addStretch();
}

TLSettingsSecurity::~TLSettingsSecurity() = default;

QString TLSettingsSecurity::title() const
{
    return tr("Security");
}

bool TLSettingsSecurity::apply(QString*)
{
    // True means success to the caller; the error text is left untouched.
    return true;
}

#include "moc_tlsettingssecurity.cpp"
