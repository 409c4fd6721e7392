#include "widgets/qzyvexternallinkimage.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

QString QZYVGetExternalLinkImageHtml(const QFont& font, const QString& href)
{
    const int side = std::max(8, QFontMetrics(font).height());
    QString target = href;
    target.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return QStringLiteral("<a href='%1'><img src=':/images/insert_hyperlink.svg' width='%2' height='%2'></a>").arg(target).arg(side);
}
