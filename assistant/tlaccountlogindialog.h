// The landing screen that invites the user to sign in to the ZYV Account before the main window: a
// title, a short pitch, "Log in with browser", "Continue without logging in" and a sign-up link. Either
// button ends with proceedToMainWindow(); closing the window quits the application. What the user does
// is recorded as events of the telemetry span "landingpage".
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace zyv::internal::_v0::telemetry {
class Span;
}

class TLAccountLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TLAccountLoginDialog(QWidget* parent = nullptr);
    ~TLAccountLoginDialog() override;

    // Whether the screen is due at start-up.
    static bool shouldShowLoginScreen();
    // Records that the user does not want the screen again.
    static void dismissLoginScreen();
    // The account service's sign-up address for a service name.
    static QString signUpUrl(const QString& serviceName);

    // What the network reports, for the start-up check: nullopt when no reachability backend exists.
    enum class Reachability { Online, NotOnline };
    static std::optional<Reachability> networkReachability();

    void onLoginButtonClicked();

Q_SIGNALS:
    void proceedToMainWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUI();

    std::shared_ptr<zyv::internal::_v0::telemetry::Span> span_;
};
