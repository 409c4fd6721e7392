/*
 * Gives the widget its look by installing the layout that getBanner returns for the transformer
 * strip.
 */
#include "zqxportconfigurationheader.h"

#include <QStackedLayout>

ZqxPortConfigurationHeader::ZqxPortConfigurationHeader(QWidget* parent) : ZqxBannerBase(parent)
{
    setObjectName(QStringLiteral("PortListHeader"));
    setLayout(getBanner(QStringLiteral("banner_xformer_t")));
}

#include "moc_zqxportconfigurationheader.cpp"
