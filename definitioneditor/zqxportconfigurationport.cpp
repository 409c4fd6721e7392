/*
 * Builds the banner of one port: a title fixed at construction and an icon that updateIcon can
 * redraw later. The icon follows from two flags, the port's side and whether it is optional, which
 * iconName turns into an image name. The port is held by reference, so it must outlive the banner.
 */
#include "zqxportconfigurationport.h"

#include <resources/qzyvresourcemanager.h>
#include <resources/qzyvthemesettings.h>
#include <xformdef/inputport.h>

#include <QLabel>
#include <QStackedLayout>

ZqxPortConfigurationPort::ZqxPortConfigurationPort(QWidget* parent, ZqxPortMgrWidget&, bool isInput,
                                                   ui::xform::def::BasePort& port)
    : ZqxBannerBase(parent),
      iconLabel_(nullptr),
      isInputFlag_(isInput),
      port_(port)
{
    setObjectName(isInput ? QStringLiteral("InputPortBanner") : QStringLiteral("OutputPortBanner"));
    QStackedLayout* layout = getBanner(QStringLiteral("banner_xformfeat_t"));
    iconLabel_ = new QLabel(QString(), this);
    QString title = port.displayText();
    const auto* input = dynamic_cast<const ui::xform::def::InputPort*>(&port);
    // An input port with neither a display name nor a name gets the default input name as its
    // title; an unnamed output port keeps its display text.
    if (isInput && (port.displayName().isEmpty() ? port.name : port.displayName()).isEmpty())
        title = QLatin1String(ui::xform::def::kDefaultInputName);
    // The label must exist by now, because updateIcon draws into it. For an output port the cast
    // may give null, which counts as not optional.
    updateIcon(input && input->optional());
    iconLabel_->setAlignment(Qt::AlignVCenter | (isInput ? Qt::AlignLeft : Qt::AlignRight));
    layout->addWidget(iconLabel_);
    setText(title);
    setLayout(layout);
}

QString ZqxPortConfigurationPort::iconName() const
{
    if (!isInputFlag_)
        return QStringLiteral("port_output_connected");
    return optional_ ? QStringLiteral("input_port_hollow") : QStringLiteral("port_input_connected");
}

void ZqxPortConfigurationPort::updateIcon(bool optional)
{
    // Stored first, because iconName() below reads it.
    optional_ = optional;
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    const QString path = theme->findImageFile(iconName(), QZYVThemeSettings::Svg);
    // The icon is a square as high as the strip at the default zoom: a strip 20 high at scale 1.5
    // gives 30.
    const int side = int(theme->defaultZoomScale() * theme->loadPixmap(QStringLiteral("banner_xformfeat_t")).height());
    iconLabel_->setPixmap(path.isEmpty() || side <= 0
                              ? QPixmap()
                              : QZYVResourceManager::getPixmapFromSVG(path, QSize(side, side), QIcon::Normal, QIcon::Off, -1.0));
}

#include "moc_zqxportconfigurationport.cpp"
