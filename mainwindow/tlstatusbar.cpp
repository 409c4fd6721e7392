/*
 * Lays out a status bar from two permanent parts, a left message with the run status widget and a
 * right message. Texts set through the two message setters are stored as one line and then shown.
 * The right label switches between its stored default and Qt's temporary message, driven by
 * messageChanged, while the run widget's messages feed the left label.
 */
#include "mainwindow/tlstatusbar.h"

#include "mainwindow/tltranslationstatuswidget.h"
#include "resources/qzyvthemesettings.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* newStatusMessageLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setContentsMargins(0, 2, 0, 2);
    // An explicit minimum replaces the one derived from the text, so a long message cannot force
    // the window wider.
    label->setMinimumWidth(1);
    return label;
}

QString oneLine(QString text)
{
    // The pair goes first; otherwise "a\r\nb" would get two blanks instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

TLStatusBar::TLStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    // Without a theme the colour stays invalid, and its name() gives black for the line.
    QColor frame;
    if (QZYVThemeSettings* theme = QZYVThemeSettings::instance())
        frame = theme->themeValue(QStringLiteral("TrellanStatusBarFrameColor")).toQColor();
    setStyleSheet(QStringLiteral("QStatusBar { border-top: 1px solid %0  }").arg(frame.name()));

    rightLabel_ = newStatusMessageLabel(QStringLiteral("rightMessageLabel"), this);
    leftLabel_ = newStatusMessageLabel(QStringLiteral("leftMessageLabel"), this);
    statusWidget_ = new TLTranslationStatusWidget(this);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftMessageContainer"));
    auto* layout = new QHBoxLayout(left);
    layout->setContentsMargins(10, 5, 0, 5);
    layout->addWidget(leftLabel_);
    layout->addWidget(statusWidget_);

    connect(statusWidget_, &TLTranslationStatusWidget::statusMessageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            leftLabel_->clear(); // the stored left message stays
        else
            setLeftMessage(message);
    });
    // Stretch factors 1 and 2 give the left part about a third of the spare width. Permanent
    // widgets are not hidden by a temporary message.
    addPermanentWidget(left, 1);
    addPermanentWidget(rightLabel_, 2);
    connect(this, &QStatusBar::messageChanged, this, &TLStatusBar::onTemporaryMessageChanged);
}

TLStatusBar::~TLStatusBar() = default;

void TLStatusBar::setLeftMessage(const QString& message)
{
    leftMessage_ = oneLine(message);
    leftLabel_->setText(leftMessage_);
}

void TLStatusBar::setDefaultRightMessage(const QString& message)
{
    defaultRightMessage_ = oneLine(message);
    rightLabel_->setText(defaultRightMessage_);
}

void TLStatusBar::setTranslating(bool on, int type)
{
    statusWidget_->setTranslating(on, type);
}

void TLStatusBar::onTemporaryMessageChanged(const QString& message)
{
    // QStatusBar reports an empty text when a temporary message ends, which brings the default
    // back.
    rightLabel_->setText(message.isEmpty() ? defaultRightMessage_ : message);
}

#include "moc_tlstatusbar.cpp"
