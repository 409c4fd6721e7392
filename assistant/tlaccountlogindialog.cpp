#include "assistant/tlaccountlogindialog.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/zyvaccountmanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "telemetry/tracer.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QNetworkInformation>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// The sign-in hosts of the two account services (settings, with these defaults).
const QString kProductionHostKey = QStringLiteral("SignIn/ProductionHost");
const QString kSecondHostKey = QStringLiteral("SignIn/SecondHost");

// The base text size of the assistant's screens, in points.
double textPointSize()
{
    return QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : 10.0;
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString colourName(const ui::core::Colour<int>& colour)
{
    return colour.toQColor().name();
}

QString iconTag(const QIcon& icon, int height)
{
    const QPixmap pixmap = icon.pixmap(height, height);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\" style=\"vertical-align: middle\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(height);
}

// The link row: keyboard focus passes over it while tabbing.
class SignUpLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        if (event->reason() == Qt::TabFocusReason)
            focusNextPrevChild(true);
        else if (event->reason() == Qt::BacktabFocusReason)
            focusNextPrevChild(false);
        else
            QLabel::focusInEvent(event);
    }
};

} // namespace

TLAccountLoginDialog::TLAccountLoginDialog(QWidget* parent)
    : QDialog(parent), span_(getTracer()->startSpan(QStringLiteral("landingpage")))
{
    setObjectName(QStringLiteral("accountLoginDialog"));
    setWindowTitle(TLApp::instance_ ? TLApp::instance_->appDisplayName() : QApplication::applicationDisplayName());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setupUI();
}

TLAccountLoginDialog::~TLAccountLoginDialog() = default;

QString TLAccountLoginDialog::signUpUrl(const QString& serviceName)
{
    const bool production = serviceName == QLatin1String("ZYV Account");
    const QString host = production
                             ? ui::core::SettingsManager::getSettingString(kProductionHostKey,
                                                                           QStringLiteral("account.zyv.example"))
                             : ui::core::SettingsManager::getSettingString(kSecondHostKey,
                                                                           QStringLiteral("account-test.zyv.example"));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/authorize"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), ui::prompter::ZYVAccountManager::clientIdFor(serviceName));
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("login"));
    query.addQueryItem(QStringLiteral("screen_hint"), QStringLiteral("signup"));
    query.addQueryItem(QStringLiteral("ext-signup-only"), QStringLiteral("true"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void TLAccountLoginDialog::setupUI()
{
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    setStyleSheet(QStringLiteral("QDialog#accountLoginDialog { background-color: %1; }")
                      .arg(colourName(theme->startPageLogInBackgroundColor())));
    const double p = textPointSize();
    const QString header = colourName(theme->aiChatCodeHeaderTextColor());

    auto* outer = new QVBoxLayout(this);
    auto* inner = new QVBoxLayout;
    inner->setAlignment(Qt::AlignHCenter);
    outer->addStretch(1);
    outer->addLayout(inner);
    outer->addStretch(1);

    auto* title = new QLabel(tr("Log in to ZYV Account"), this);
    title->setObjectName(QStringLiteral("accountLoginTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: %1pt; font-weight: 600; color: %2; }").arg(number(p + 5), header));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    inner->addWidget(title);
    inner->addSpacing(12);

    auto* unlock = new QLabel(this);
    QFont unlockFont = unlock->font();
    unlockFont.setPointSize(int(p + 3));
    const int capHeight = int(QFontMetrics(unlockFont).capHeight());
    unlock->setText(QStringLiteral("%1 %2").arg(
        iconTag(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kAiAssist)), capHeight),
        tr("Unlock AI Assist features with your ZYV Account")));
    unlock->setStyleSheet(QStringLiteral("QLabel { font-size: %1pt; font-weight: 400; color: %2; }").arg(number(p), header));
    inner->addWidget(unlock, 0, Qt::AlignHCenter);
    inner->addSpacing(6);

    auto* pitch = new QLabel(tr("Chat with AI, summarize your workspaces, and get transformer<br>suggestions tailored to "
                                "your data."),
                             this);
    pitch->setStyleSheet(QStringLiteral("QLabel { font-size: %1pt; color: %2; }")
                             .arg(number(p), colourName(theme->aiChatEmptyStateTextColor())));
    pitch->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    inner->addWidget(pitch, 0, Qt::AlignHCenter);
    inner->addSpacing(24);

    const QString button = colourName(theme->aiChatLoginButtonColor());
    const QString hover = colourName(theme->aiChatLoginButtonHoverColor());
    const QString pressed = colourName(theme->aiChatLoginButtonPressedColor());
    const QString pressedText = colourName(theme->aiChatLoginButtonPressedTextColor());
    auto* login = new QPushButton(tr("Log in with browser"), this);
    login->setObjectName(QStringLiteral("accountLoginButton"));
    login->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border-radius: 8px; font-size: %2pt; color: white; border: "
                       "none; } QPushButton:hover { background-color: %3; color: %4; } QPushButton:pressed { "
                       "background-color: %5; color: %4; } QPushButton:focus { border: 1px dashed white; }")
            .arg(button, number(p + 1), hover, pressedText, pressed));
    auto* skip = new QPushButton(tr("Continue without logging in"), this);
    skip->setObjectName(QStringLiteral("accountContinueButton"));
    skip->setStyleSheet(
        QStringLiteral("QPushButton { background-color: transparent; border: 1px solid %1; border-radius: 8px; "
                       "font-size: %2pt; color: %1; } QPushButton:hover { background-color: %3; color: %4; } "
                       "QPushButton:pressed { background-color: %5; color: %4; } QPushButton:focus { border: 2px "
                       "dashed %1; }")
            .arg(button, number(p + 1), hover, pressedText, pressed));
    QFont buttonFont = login->font();
    buttonFont.setPointSizeF(p + 1);
    const QFontMetrics metrics(buttonFont);
    const QSize size(qMax(metrics.horizontalAdvance(login->text()), metrics.horizontalAdvance(skip->text())) + 48,
                     metrics.height() + 28);
    login->setMinimumSize(size);
    skip->setMinimumSize(size);
    inner->addWidget(login, 0, Qt::AlignHCenter);
    inner->addSpacing(12);
    inner->addWidget(skip, 0, Qt::AlignHCenter);
    inner->addSpacing(12);

    auto* signUp = new SignUpLabel(this);
    signUp->setObjectName(QStringLiteral("accountSignUpLink"));
    signUp->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2pt; }").arg(header, number(p)));
    signUp->setText(tr("Don't have an account? %1")
                        .arg(QStringLiteral("<a href='%1' style='color: %2;'>%3 %4</a>")
                                 .arg(signUpUrl(ui::prompter::ZYVAccountManager::getAccountServiceName()).toHtmlEscaped(),
                                      colourName(theme->aiChatHyperLinkColor()), tr("Sign up"), QStringLiteral("&#8599;"))));
    signUp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                    | Qt::LinksAccessibleByKeyboard);
    inner->addWidget(signUp, 0, Qt::AlignHCenter);

    connect(login, &QPushButton::clicked, this, &TLAccountLoginDialog::onLoginButtonClicked);
    connect(skip, &QPushButton::clicked, this, [this] {
        span_->addEvent(QStringLiteral("zyvaccount_ignored"));
        Q_EMIT proceedToMainWindow();
    });
    connect(signUp, &QLabel::linkActivated, this, [this](const QString& link) {
        span_->addEvent(QStringLiteral("zyvaccount_signup"));
        if (ui::core::SettingsManager::isTestsuiteEnv())
            return;
        QDesktopServices::openUrl(QUrl(link));
    });
}

std::optional<TLAccountLoginDialog::Reachability> TLAccountLoginDialog::networkReachability()
{
    // Test mode: the test says what the network reports ("online", "offline", or "none" for no backend).
    if (ui::core::SettingsManager::instance()->testMode()) {
        const QString test = qEnvironmentVariable("ZYV_TEST_NETWORK");
        if (test == QLatin1String("online"))
            return Reachability::Online;
        if (test == QLatin1String("offline"))
            return Reachability::NotOnline;
        if (test == QLatin1String("none"))
            return std::nullopt;
    }
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    if (!information)
        return std::nullopt;
    return information->reachability() == QNetworkInformation::Reachability::Online ? Reachability::Online
                                                                                    : Reachability::NotOnline;
}

bool TLAccountLoginDialog::shouldShowLoginScreen()
{
    const QString fallback = ui::core::SettingsManager::isTestsuiteEnv() ? QStringLiteral("false") : QStringLiteral("true");
    if (!ui::core::stringToBoolean(
            ui::core::SettingsManager::getInternalVornixDeveloperModeParam(QStringLiteral("ShowLoginScreen"), fallback)))
        return false;
    if (ui::core::SettingsManager::getZYVAccountLoginDismissed())
        return false;
    // Without an account service set up there is nothing to sign in to.
    if (ui::prompter::ZYVAccountManager::serviceUrl().isEmpty())
        return false;
    const auto* accounts = ui::prompter::ZYVAccountManager::instance();
    if (accounts->isLoggedIn())
        return false;
    // The organisation's permission counts as given while nobody is signed in; the user's own switch
    // must be on.
    if (!accounts->isOrgAIAllowed() || !TLMainWindow::isAIAssistLocallyEnabled())
        return false;
    const auto reachability = networkReachability();
    return !reachability || *reachability == Reachability::Online;
}

void TLAccountLoginDialog::dismissLoginScreen()
{
    ui::core::SettingsManager::setZYVAccountLoginDismissed();
}

void TLAccountLoginDialog::onLoginButtonClicked()
{
    span_->addEvent(QStringLiteral("zyvaccount_login"));
    if (ui::prompter::ZYVAccountManager::instance()->login(this))
        Q_EMIT proceedToMainWindow();
}

void TLAccountLoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    span_->addEvent(QStringLiteral("shown"));
}

void TLAccountLoginDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    reject();
    QCoreApplication::quit();
}

#include "moc_tlaccountlogindialog.cpp"
