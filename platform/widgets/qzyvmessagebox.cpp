#include "widgets/qzyvmessagebox.h"

#include "toolkit/throwable.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

QString joinParagraphs(const QString& first, const QString& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral("<br><br>") + second;
}

} // namespace

QZYVMessageBox::QZYVMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                               int options, QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags),
      kind_(QStringLiteral("messagebox")),
      options_(options)
{ }

QZYVMessageBox::~QZYVMessageBox() = default;

void QZYVMessageBox::setKind(const QString& kind)
{
    kind_ = kind;
}

QString QZYVMessageBox::kind() const
{
    return kind_;
}

void QZYVMessageBox::setHeading(const QString& heading)
{
    heading_ = heading;
}

QString QZYVMessageBox::heading() const
{
    return heading_;
}

void QZYVMessageBox::setHelpTopic(const QString& topic)
{
    helpTopic_ = topic;
}

QString QZYVMessageBox::helpTopic() const
{
    return helpTopic_;
}

void QZYVMessageBox::setButtonTexts(const qzyvmessagebox_optargs::ButtonTexts& texts)
{
    buttonTexts_ = texts;
    applyButtonTexts();
}

void QZYVMessageBox::setLinkHandler(const qzyvmessagebox_optargs::LinkHandler& handler)
{
    linkHandler_ = handler;
}

int QZYVMessageBox::options() const
{
    return options_;
}

QString QZYVMessageBox::windowTitleOrDefault() const
{
    return windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : windowTitle();
}

void QZYVMessageBox::applyButtonTexts()
{
    for (auto it = buttonTexts_.cbegin(); it != buttonTexts_.cend(); ++it) {
        if (QAbstractButton* target = button(it.key()); target && !it.value().isEmpty())
            target->setText(it.value());
    }
}

void QZYVMessageBox::connectLinks()
{
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setOpenExternalLinks(false);
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::LinksAccessibleByMouse
                                       | Qt::LinksAccessibleByKeyboard);
        connect(label, &QLabel::linkActivated, this, &QZYVMessageBox::onLinkActivated, Qt::UniqueConnection);
    }
}

void QZYVMessageBox::composeForDisplay()
{
    if (composed_ || (heading_.isEmpty() && helpTopic_.isEmpty()))
        return;
    composed_ = true;
    shownText_ = text();
    shownInformative_ = informativeText();
    if (!heading_.isEmpty())
        setText(QStringLiteral("<b>%1</b><br><br>%2").arg(heading_.toHtmlEscaped(), shownText_));
    if (!helpTopic_.isEmpty()) {
        const QString link = QStringLiteral("<a href=\"zyvhelp://%1\">%2</a>")
                                 .arg(QString::fromUtf8(QUrl::toPercentEncoding(helpTopic_)), tr("Help"));
        setInformativeText(joinParagraphs(shownInformative_, link));
    }
    composedText_ = text();
    composedInformative_ = informativeText();
}

void QZYVMessageBox::restoreAfterDisplay()
{
    if (!composed_)
        return;
    composed_ = false;
    // Texts a subclass replaced while the box was open stay as it set them.
    if (text() == composedText_)
        setText(shownText_);
    if (informativeText() == composedInformative_)
        setInformativeText(shownInformative_);
}

void QZYVMessageBox::showEvent(QShowEvent* event)
{
    // Boxes shown without exec() (open(), show()) get the same links.
    connectLinks();
    QMessageBox::showEvent(event);
}

int QZYVMessageBox::exec()
{
    applyButtonTexts();
    if (windowTitle().isEmpty())
        setWindowTitle(QGuiApplication::applicationDisplayName());

    QZYVInteractionRecord request;
    request.kind = kind_;
    request.title = windowTitleOrDefault();
    request.text = text();
    request.informative = informativeText();
    request.heading = heading_;
    request.detailed = detailedText();
    request.helpTopic = helpTopic_;
    if (checkBox())
        request.checkBoxText = checkBox()->text();

    if (!QZYVInteraction::isTestMode()) {
        composeForDisplay();
        connectLinks();
        const int result = QZYVInteraction::exec(this, request);
        restoreAfterDisplay();
        return result;
    }
    return QZYVInteraction::exec(this, request);
}

void QZYVMessageBox::onLinkActivated(const QString& link)
{
    if (linkHandler_ && linkHandler_(link))
        return;
    const QUrl url(link);
    if (url.scheme() == QLatin1String("zyvhelp")) {
        QString topic = url.host().isEmpty() ? url.path() : url.host() + url.path();
        QZYVHelpAssistant::instance()->showHelp(QUrl::fromPercentEncoding(topic.toUtf8()));
        return;
    }
    QZYVOpenUrl(url);
}

// --- statics ------------------------------------------------------------------------------------------

void QZYVMessageBox::showError(QWidget* parent, const QString& text, const qzyvmessagebox_optargs::ShowError& options)
{
    QZYVMessageBox box(Critical, options.title, text, Ok, 0, parent);
    box.setKind(QStringLiteral("error"));
    box.setInformativeText(options.informativeText);
    box.setHeading(options.heading);
    box.setHelpTopic(options.helpTopic);
    box.setDefaultButton(Ok);
    box.exec();
}

bool QZYVMessageBox::showWarning(QWidget* parent, const QString& text,
                                 const qzyvmessagebox_optargs::ShowWarning& options)
{
    const StandardButtons buttons = options.yesNoButtons ? StandardButtons(Yes | No) : StandardButtons(Ok);
    QZYVMessageBox box(Warning, options.title, text, buttons, 0, parent);
    box.setKind(QStringLiteral("warning"));
    box.setInformativeText(joinParagraphs(options.informativeText, options.questionText));
    box.setHeading(options.heading);
    box.setHelpTopic(options.helpTopic);
    if (options.yesNoButtons) {
        box.setDefaultButton(options.defaultYes ? Yes : No);
        box.setEscapeButton(No);
    } else {
        box.setDefaultButton(Ok);
    }
    box.exec();
    if (!options.yesNoButtons)
        return true;
    return box.standardButton(box.clickedButton()) == Yes;
}

void QZYVMessageBox::showInformation(QWidget* parent, const QString& text,
                                     const qzyvmessagebox_optargs::ShowInformation& options)
{
    QZYVMessageBox box(Information, options.title, text, Ok, 0, parent);
    box.setKind(QStringLiteral("information"));
    box.setInformativeText(options.informativeText);
    box.setLinkHandler(options.linkHandler);
    box.setDefaultButton(Ok);
    box.exec();
}

bool QZYVMessageBox::showQuestion(QWidget* parent, const QString& text,
                                  const qzyvmessagebox_optargs::ShowQuestion& options)
{
    QZYVMessageBox box(Question, options.title, text, Yes | No, 0, parent);
    box.setKind(QStringLiteral("question"));
    box.setInformativeText(options.informativeText);
    if (!options.yesButtonText.isEmpty())
        box.setButtonTexts({{Yes, options.yesButtonText}});
    box.setDefaultButton(Yes);
    box.setEscapeButton(No);
    box.exec();
    return box.standardButton(box.clickedButton()) == Yes;
}

bool QZYVMessageBox::showOkCancel(QWidget* parent, const QString& text,
                                  const qzyvmessagebox_optargs::ShowOkCancel& options)
{
    QZYVMessageBox box(Question, QString(), text, Ok | Cancel, 0, parent);
    box.setKind(QStringLiteral("okcancel"));
    box.setInformativeText(options.informativeText);
    if (!options.okButtonText.isEmpty())
        box.setButtonTexts({{Ok, options.okButtonText}});
    box.setDefaultButton(Ok);
    box.setEscapeButton(Cancel);
    box.exec();
    return box.standardButton(box.clickedButton()) == Ok;
}

QMessageBox::StandardButton
QZYVMessageBox::showYesNoCancelQuestion(QWidget* parent, const QString& text,
                                        const qzyvmessagebox_optargs::ShowYesNoCancelQuestion& options)
{
    QZYVMessageBox box(Question, options.title, text, Yes | No | Cancel, 0, parent);
    box.setKind(QStringLiteral("question"));
    box.setInformativeText(options.informativeText);
    box.setButtonTexts(options.buttonTexts);
    box.setDefaultButton(Yes);
    box.setEscapeButton(Cancel);
    box.exec();
    const StandardButton answer = box.standardButton(box.clickedButton());
    return answer == NoButton ? Cancel : answer;
}

void QZYVMessageBox::showExceptionError(QWidget* parent, const vxk::Throwable& error,
                                        const qzyvmessagebox_optargs::ShowExceptionError& options)
{
    const QString text = options.text.isEmpty() ? error.message() : options.text;
    QString informative = options.informativeText;
    if (informative.isEmpty() && !options.text.isEmpty())
        informative = error.message();
    QZYVMessageBox box(Critical, options.title, text, Ok, 0, parent);
    box.setKind(QStringLiteral("error"));
    box.setInformativeText(informative);
    box.setDefaultButton(Ok);
    box.exec();
}

QMessageBox::StandardButton QZYVMessageBox::showMessageBox(QWidget* parent, Icon icon, const QString& title,
                                                           const QString& text, const QString& informativeText,
                                                           const QString& detailedText, StandardButtons buttons,
                                                           StandardButton defaultButton, int options, bool& checked)
{
    return showMessageBox(parent, icon, title, text, informativeText, detailedText, QString(), QString(), QString(),
                          buttons, defaultButton, options, checked);
}

namespace {

QMessageBox::StandardButton runStandard(QWidget* parent, QMessageBox::Icon icon, const QString& kind,
                                        const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QZYVMessageBox box(icon, title, text,
                       buttons == QMessageBox::NoButton ? QMessageBox::StandardButtons(QMessageBox::Ok) : buttons, 0,
                       parent);
    box.setKind(kind);
    if (defaultButton != QMessageBox::NoButton && box.button(defaultButton))
        box.setDefaultButton(defaultButton);
    box.exec();
    const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    return answer == QMessageBox::NoButton ? box.standardButton(box.escapeButton()) : answer;
}

} // namespace

QMessageBox::StandardButton QZYVMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                                        StandardButtons buttons, StandardButton defaultButton)
{
    return runStandard(parent, Information, QStringLiteral("information"), title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QZYVMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                                     StandardButtons buttons, StandardButton defaultButton)
{
    return runStandard(parent, Question, QStringLiteral("question"), title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QZYVMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                                    StandardButtons buttons, StandardButton defaultButton)
{
    return runStandard(parent, Warning, QStringLiteral("warning"), title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QZYVMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                                     StandardButtons buttons, StandardButton defaultButton)
{
    return runStandard(parent, Critical, QStringLiteral("error"), title, text, buttons, defaultButton);
}

QString QZYVMessageBox::rememberSettingsKey(const QString& rememberKey)
{
    // The key may hold '/', which would open settings groups.
    return QStringLiteral("Message Boxes/Remembered/") + QString::fromLatin1(QUrl::toPercentEncoding(rememberKey));
}

QMessageBox::StandardButton QZYVMessageBox::showMessageBox(QWidget* parent, Icon icon, const QString& title,
                                                           const QString& text, const QString& informativeText,
                                                           const QString& detailedText, const QString& checkBoxText,
                                                           const QString& helpTopic, const QString& rememberKey,
                                                           StandardButtons buttons, StandardButton defaultButton,
                                                           int options, bool& checked,
                                                           const qzyvmessagebox_optargs::ShowMessageBox& extra)
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const bool remembers = !rememberKey.isEmpty() && !checkBoxText.isEmpty();
    if (remembers) {
        bool ok = false;
        const int remembered = settings->value(rememberSettingsKey(rememberKey)).toInt(&ok);
        if (ok && (buttons & remembered)) {
            checked = true;
            return StandardButton(remembered);
        }
    }

    QZYVMessageBox box(icon, title, text, buttons == NoButton ? StandardButtons(Ok) : buttons, options, parent);
    box.setInformativeText(informativeText);
    box.setDetailedText(detailedText);
    box.setHelpTopic(helpTopic);
    box.setButtonTexts(extra.buttonTexts);
    box.setLinkHandler(extra.linkHandler);
    if (defaultButton != NoButton && box.button(defaultButton))
        box.setDefaultButton(defaultButton);
    if (!checkBoxText.isEmpty()) {
        auto* checkBox = new QCheckBox(checkBoxText, &box);
        checkBox->setChecked(checked);
        box.setCheckBox(checkBox);
    }
    box.exec();

    const StandardButton answer = box.standardButton(box.clickedButton());
    if (box.checkBox())
        checked = box.checkBox()->isChecked();
    if (remembers && checked && answer != NoButton)
        settings->setValue(rememberSettingsKey(rememberKey), int(answer));
    return answer;
}

#include "moc_qzyvmessagebox.cpp"
