// The user's account with the suite's account server, one per process. No account server is reachable
// from this build: nobody is ever signed in, and a sign-in reports that it cannot be done yet.
#pragma once

#include <QObject>
#include <QString>

namespace ui::prompter {

class ZYVAccountManager : public QObject
{
    Q_OBJECT

public:
    static ZYVAccountManager* instance();

    bool isLoggedIn() const { return loggedIn_; }
    // The same answer, asked by GUI test automation.
    bool squishIsLoggedIn() const { return isLoggedIn(); }
    // The signed-in user's name; empty while nobody is signed in.
    QString userName() const { return userName_; }
    // The signed-in user's organisation; empty while nobody is signed in.
    QString organisationName() const { return organisationName_; }
    // "Signed in as <name>" or "Not signed in".
    QString statusText() const;

    // Starts a sign-in; false when it cannot be started (always, without an account server).
    bool login();
    // Signs the user out; loginStatusChanged() follows when someone was signed in.
    static void logout();

    // Whether the signed-in user's organisation lets its members use the AI assistant. No organisation
    // restricts anyone while nobody is signed in, so the answer is then true.
    bool isOrgAIAllowed() const { return orgAIAllowed_; }
    // Whether the assistant may be used: a user is signed in and the organisation allows it.
    bool isAIAllowed() const { return loggedIn_ && orgAIAllowed_; }
    // Switches the organisation's permission as the account server would report it (the developer
    // command that switches organisation permissions uses it); isAIAllowedChanged() follows a change.
    void setOrgAIAllowed(bool allowed);
    // Test mode only (ZYV_TEST_MODE): signs a user of an organisation in without an account server, as
    // GUI test automation does; false, changing nothing, outside test mode. clearSimulatedSignIn signs
    // that user out again.
    bool simulateSignIn(const QString& userName, const QString& organisationName);
    void clearSimulatedSignIn() { logout(); }

Q_SIGNALS:
    void loginStatusChanged();
    void isAIAllowedChanged();

private:
    ZYVAccountManager() = default;

    bool orgAIAllowed_ = true;
    bool loggedIn_ = false;
    QString userName_;
    QString organisationName_;
};

} // namespace ui::prompter
