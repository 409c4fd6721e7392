#include "zqxportconfigurationheader.h"

ZqxPortConfigurationHeader::ZqxPortConfigurationHeader(QWidget* parent) : ZqxBannerBase(parent)
{
    setObjectName(QStringLiteral("PortListHeader"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    drawTopBanner();
}

#include "moc_zqxportconfigurationheader.cpp"
