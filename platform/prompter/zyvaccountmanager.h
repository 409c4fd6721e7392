// The user's account with the suite's account service, one per process. A sign-in goes through the
// browser: the service's login form is opened with a one-time state and an S256 proof key, the browser's
// redirect comes back through zyvauthhandler (auth::RedirectListener), and the code it carries is
// exchanged for a bearer token. The token is kept in memory only and never logged or shown; it is
// dropped (and revoked at the service) on sign-out. The service is the setting "SignIn/ServiceUrl":
// https anywhere, plain http only on this computer (docs/formats/account-service.md).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace ui::prompter {

class ZYVAccountManager : public QObject
{
    Q_OBJECT

public:
    // The settings of the account service: its address and its name.
    static const QString kServiceUrlKey;  // "SignIn/ServiceUrl"
    static const QString kServiceNameKey; // "SignIn/ServiceName"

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

    // The account service's name, the setting "SignIn/ServiceName" ("ZYV Account" unless set).
    static QString getAccountServiceName();
    // The client id the suite has with that service: fixed by the service's name.
    static QString clientIdFor(const QString& serviceName);
    // The service's address, the setting "SignIn/ServiceUrl"; empty when unset.
    static QUrl serviceUrl();
    // Whether the program may talk to that address: https, or http on the loopback address.
    static bool isAllowedServiceUrl(const QUrl& url);

    // Signs in through the browser: opens the service's login form, waits in a modal box "Waiting for
    // the sign-in in your browser…" (Cancel; five minutes at most) for the redirect, exchanges its code
    // and reads the user. True once signed in; false when it failed (a box "Sign-in failed: <reason>"
    // said why) or was cancelled.
    bool login(QWidget* parent = nullptr);
    // Signs the user out; loginStatusChanged() follows when someone was signed in.
    static void logout();

    // The bearer token of the signed-in user, for the suite's other services; empty while signed out.
    QByteArray accessToken() const { return token_; }

    // Whether the signed-in user's organisation lets its members use the AI assistant. No organisation
    // restricts anyone while nobody is signed in, so the answer is then true.
    bool isOrgAIAllowed() const { return orgAIAllowed_; }
    // Whether the organisation lets the assistant see the workspace (the assistant context); false while
    // nobody is signed in.
    bool isOrgAIContextAllowed() const { return loggedIn_ && orgAIContextAllowed_; }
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

    // Test mode only, over a signed-in user: the organisation answers as given, as the account service's
    // organisation check would. A status code other than 0 is a failed check: the assistant and its context
    // are then not allowed, and orgPermissionError() says why (the message, else the code). With
    // `backgroundCheck` the program is told at once (loginStatusChanged, isAIAllowedChanged), as after the
    // service's check in the background; without, the account's answers change silently. False, changing
    // nothing, outside test mode or while nobody is signed in.
    bool squishSimulateOrgPermissions(bool aiEnabled, bool aiContextEnabled, const QString& organisationName,
                                      int httpStatusCode, const QString& errorMessage, bool backgroundCheck);
    // The simulated failure of the organisation check: its HTTP status code (0: none) and message.
    int squishGetSimulatedOrgHttpErrorCode() const { return simulatedOrgStatus_; }
    QString squishGetSimulatedOrgHttpErrorMessage() const { return simulatedOrgMessage_; }
    // Why the organisation's permissions could not be read; empty when they were.
    QString orgPermissionError() const;

    // How long a sign-in waits for the browser (five minutes); tests shorten it.
    void setSignInTimeout(int ms) { timeoutMs_ = ms; }

Q_SIGNALS:
    void loginStatusChanged();
    void isAIAllowedChanged();

private:
    ZYVAccountManager() = default;

    // The reason a sign-in failed, or empty on success.
    QString signIn(QWidget* parent, bool* cancelled);
    void failed(QWidget* parent, const QString& reason) const;

    bool orgAIAllowed_ = true;
    bool orgAIContextAllowed_ = false;
    bool loggedIn_ = false;
    QString userName_;
    QString organisationName_;
    QByteArray token_;
    QUrl tokenService_;
    int timeoutMs_ = 5 * 60 * 1000;
    int simulatedOrgStatus_ = 0;
    QString simulatedOrgMessage_;
};

} // namespace ui::prompter
