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
    // "Signed in as <name>" or "Not signed in".
    QString statusText() const;

    // Starts a sign-in; false when it cannot be started (always, without an account server).
    bool login();
    // Signs the user out; loginStatusChanged() follows when someone was signed in.
    static void logout();

Q_SIGNALS:
    void loginStatusChanged();

private:
    ZYVAccountManager() = default;

    bool loggedIn_ = false;
    QString userName_;
};

} // namespace ui::prompter
