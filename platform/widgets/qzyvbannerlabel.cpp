/*
 * Shows a notice whose colours follow its kind and whose links go through one handler. Both
 * constructors end in the one that takes a style, so the link connection and the first style sheet
 * are set up in a single place. A later setBannerStyle() replaces the whole sheet.
 */
#include "qzyvbannerlabel.h"

#include "qzyvopenurl.h"

#include <QUrl>

QZYVBannerLabel::QZYVBannerLabel(QWidget* parent) : QZYVBannerLabel(kInformation, parent) { }

QZYVBannerLabel::QZYVBannerLabel(int style, QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("bannerLabel"));
    // If this were on, QLabel would open links itself and not emit linkActivated, so openLink()
    // would not run.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, &QZYVBannerLabel::openLink);
    setBannerStyle(style);
}

QZYVBannerLabel::~QZYVBannerLabel() = default;

void QZYVBannerLabel::setBannerStyle(int style)
{
    // Checked before it is stored, so bannerStyle() returns a listed value: 7 becomes 0.
    style_ = (style == kWarning || style == kError) ? style : kInformation;
    // Background and border of each kind; the text keeps a dark colour readable on all three.
    const char* sheet = nullptr;
    switch (style_) {
    case kWarning:
        sheet = "QLabel { background-color: #fff4ce; border: 1px solid #e0b100; color: #3b2f00; padding: 4px; }";
        break;
    case kError:
        sheet = "QLabel { background-color: #fde7e9; border: 1px solid #d13438; color: #5a0c12; padding: 4px; }";
        break;
    default:
        sheet = "QLabel { background-color: #e6f2fb; border: 1px solid #0078d4; color: #0b2a44; padding: 4px; }";
        break;
    }
    setStyleSheet(QString::fromLatin1(sheet));
}

void QZYVBannerLabel::openLink(const QString& link)
{
    QZYVOpenUrl(QUrl(link));
}

#include "moc_qzyvbannerlabel.cpp"
