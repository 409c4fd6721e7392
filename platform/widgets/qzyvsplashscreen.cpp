#include "widgets/qzyvsplashscreen.h"

#include "resources/zyvresourcesinit.h"
#include "toolkit/zyvhome.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvobjectname.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>

namespace {

QPixmap plainCard()
{
    QPixmap card(480, 280);
    card.fill(QColor(0x24, 0x3b, 0x55));
    QPainter painter(&card);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(card.rect(), Qt::AlignCenter, QGuiApplication::applicationDisplayName());
    return card;
}

} // namespace

QString QZYVSplashScreen::findSplashImage(const QString& name)
{
    if (name.isEmpty())
        return QString();
    zyvInitResources(); // the built-in images are read directly below
    if ((name.startsWith(QLatin1Char(':')) || name.contains(QLatin1Char('/'))) && QFileInfo(name).isFile())
        return name;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    const QStringList folders{QStringLiteral(":/images/splash"),
                              QDir(vxk::zyvHome()).filePath(QStringLiteral("images/splash"))};
    for (const QString& folder : folders) {
        for (const char* suffix : {".png", ".svg"}) {
            const QString candidate = folder + QLatin1Char('/') + name + QLatin1String(suffix);
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return QString();
}

QZYVSplashScreen::QZYVSplashScreen(const QString& imagePath, QScreen* screen)
    : QSplashScreen(screen ? screen : QGuiApplication::primaryScreen(), QPixmap()),
      imageFile_(findSplashImage(imagePath))
{
    QZYVSetObjectName(this, QStringLiteral("SplashScreen"));
    QPixmap image;
    if (!imageFile_.isEmpty() && !image.load(imageFile_))
        imageFile_.clear();
    setPixmap(image.isNull() ? plainCard() : image);
}

QZYVSplashScreen::~QZYVSplashScreen() = default;

bool QZYVSplashScreen::isAnimated() const
{
    return !ui::core::SettingsManager::instance()->testMode();
}

void QZYVSplashScreen::animate()
{
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        animation_->setDuration(400);
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
    }
    if (ui::core::SettingsManager::instance()->testMode()) {
        animation_->stop();
        setWindowOpacity(1.0);
        return;
    }
    animation_->start();
}

bool QZYVSplashScreen::isAnimating() const
{
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

void QZYVSplashScreen::updateMessage(const QString& text)
{
    showMessage(text, Qt::AlignLeft | Qt::AlignBottom, Qt::white);
}

QString QZYVSplashScreen::imageFile() const
{
    return imageFile_;
}

#include "moc_qzyvsplashscreen.cpp"
