#include "prompter/zyvaccountmanager.h"

#include "log/zyvnotbuilt.h"
#include "uicore/settingsmanager.h"

namespace ui::prompter {

ZYVAccountManager* ZYVAccountManager::instance()
{
    static ZYVAccountManager* manager = new ZYVAccountManager;
    return manager;
}

QString ZYVAccountManager::statusText() const
{
    return loggedIn_ ? tr("Signed in as %1").arg(userName_) : tr("Not signed in");
}

bool ZYVAccountManager::login()
{
    ZYV_NOT_BUILT("ZYVAccountManager::login: signing in to an account server");
    return false;
}

void ZYVAccountManager::logout()
{
    ZYVAccountManager* manager = instance();
    if (!manager->loggedIn_)
        return;
    manager->loggedIn_ = false;
    manager->userName_.clear();
    manager->organisationName_.clear();
    Q_EMIT manager->loginStatusChanged();
    Q_EMIT manager->isAIAllowedChanged();
}

bool ZYVAccountManager::simulateSignIn(const QString& userName, const QString& organisationName)
{
    if (!ui::core::SettingsManager::instance()->testMode() || userName.isEmpty())
        return false;
    const bool changed = !loggedIn_ || userName_ != userName;
    loggedIn_ = true;
    userName_ = userName;
    organisationName_ = organisationName;
    if (changed) {
        Q_EMIT loginStatusChanged();
        Q_EMIT isAIAllowedChanged();
    }
    return true;
}

void ZYVAccountManager::setOrgAIAllowed(bool allowed)
{
    if (orgAIAllowed_ == allowed)
        return;
    orgAIAllowed_ = allowed;
    Q_EMIT isAIAllowedChanged();
}

} // namespace ui::prompter

#include "moc_zyvaccountmanager.cpp"
