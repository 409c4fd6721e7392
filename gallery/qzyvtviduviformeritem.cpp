#include "gallery/qzyvtviduviformeritem.h"

#include "gallery/qzyvtgutilities.h"
#include "params/qzyvpackagemanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "server/remotetransformermanager.h"

#include <QColor>
#include <QCoreApplication>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString trBadge(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString badgeFor(const char* icon, const char* text, const char* tooltip)
{
    return badgeTableCells(QZYVResourceManager::getResource(QLatin1String(icon)), trBadge(text), trBadge(tooltip));
}

// Lowers the HTML headings one level: h3 to h4, h2 to h3, h1 to h2.
QString downgradeHTMLHeadings(QString html)
{
    static const std::pair<const char*, const char*> kSteps[] = {{"h3", "h4"}, {"h2", "h3"}, {"h1", "h2"}};
    for (const auto& [from, to] : kSteps) {
        html.replace(QLatin1Char('<') + QLatin1String(from), QLatin1Char('<') + QLatin1String(to));
        html.replace(QLatin1String(from) + QLatin1Char('>'), QLatin1String(to) + QLatin1Char('>'));
    }
    return html;
}

QString packageUpdateBanner(const QString& packageId)
{
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    if (packageId.isEmpty() || !packages->updateAvailable(packageId))
        return QString();
    QUrl url(QStringLiteral("zyv://upgrade"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("package"), packageId);
    url.setQuery(query);
    const QColor background = QZYVThemeSettings::instance()->messageBannerWarningBackgroundColor().toQColor();
    return QStringLiteral("<div style=\"background-color:%0;\"><b>%1</b> <a href=\"%2\">%3 v%4</a></div>")
        .arg(background.name(), trBadge("New Package Version Available:"), url.toString(QUrl::FullyEncoded),
             trBadge("Update To"), packages->currentVersion(packageId));
}

} // namespace

QString badgeTableCells(const QString& image, const QString& text, const QString& tooltip)
{
    return QStringLiteral("<td title=\"%3\" %0><img src=%1></td><td title=\"%3\" %0>%2</td>")
        .arg(QStringLiteral("style=\"padding-right: 5px;\""), image, text, tooltip);
}

QString QZYVTvIduviformerItem::officialBadge()
{
    static const QString badge =
        badgeFor(qzyvres::Icon::kOfficial, "Official", "Created and maintained by Vornix Software");
    return badge;
}

QString QZYVTvIduviformerItem::trustedBadge()
{
    static const QString badge = badgeFor(qzyvres::Icon::kVerifiedChip, "Verified",
                                          "Created and maintained by approved ZYV Pellox contributors");
    return badge;
}

QString QZYVTvIduviformerItem::communityBadge()
{
    static const QString badge =
        badgeFor(qzyvres::Icon::kCommunityChip, "Community", "Created and maintained by any ZYV Pellox contributor");
    return badge;
}

namespace {

// The download and installed cells, made once as the trust badges are: resolving an image looks for a
// drop-in file on disk each time, and a gallery rebuild asks once per Pellox transformer.
const QString& downloadsImage()
{
    static const QString image = QZYVResourceManager::getResource(QLatin1String(qzyvres::Icon::kDownloads));
    return image;
}

const QString& installedCells()
{
    static const QString cells = badgeTableCells(QZYVResourceManager::getResource(QLatin1String(qzyvres::Icon::kInstalled)),
                                                 trBadge("Installed"), QString());
    return cells;
}

} // namespace

QString QZYVTvIduviformerItem::badgeTableTemplate(int n)
{
    QString placeholders;
    for (int i = 2; i <= n + 1; ++i)
        placeholders += QLatin1Char('%') + QString::number(i);
    return QStringLiteral("<div><table><tr %1>%2</tr></table></div>")
        .arg(QStringLiteral("style=\"vertical-align: middle;\""), placeholders);
}

QString getPelloxStatusBadges(int trust, int downloads, bool installed)
{
    QString trustCells;
    if (trust == 1 || trust == 2)
        trustCells = QZYVTvIduviformerItem::communityBadge();
    else if (trust == 3 || trust == 4)
        trustCells = QZYVTvIduviformerItem::trustedBadge();
    else if (trust == 5)
        trustCells = QZYVTvIduviformerItem::officialBadge();
    else
        return QString();
    static const QString rowOfTwo = QZYVTvIduviformerItem::badgeTableTemplate(2);
    static const QString rowOfThree = QZYVTvIduviformerItem::badgeTableTemplate(3);
    const QString downloadCells = badgeTableCells(downloadsImage(), QString::number(downloads), QString());
    if (installed)
        return rowOfThree.arg(trustCells, downloadCells, installedCells());
    return rowOfTwo.arg(trustCells, downloadCells);
}

QString getTransformerTitle(const QString& name)
{
    return QStringLiteral("<%0>%1</%0>").arg(QStringLiteral("h2"), name);
}

void QZYVTvIduviformerItem::getPelloxTransformerDescriptions(const zyv::pellox_rest_api::Cache::Document& entry,
                                                             QString& html, QString& markdown, bool installed)
{
    using zyv::pellox_rest_api::RemoteTransformerManager;
    const QString packageId = entry.packageName;
    const QString banner = packageUpdateBanner(packageId);
    zyv::pellox_rest_api::Cache::Publisher publisher;
    if (RemoteTransformerManager* manager = RemoteTransformerManager::instance())
        publisher = manager->publisher(entry);
    const QString badges = getPelloxStatusBadges(int(publisher.trustLevel), entry.downloadCount, installed);

    QStringList linkLines;
    if (!packageId.isEmpty()) {
        const QString version =
            installed ? QZYVPackageManager::instance()->installedVersion(packageId) : entry.packageVersion;
        linkLines << QStringLiteral("\n<h3>%0: %1 v%2</h3>").arg(trBadge("Package"), entry.name, version);
        if (!entry.helpUrl.isEmpty())
            linkLines << QZYVTgUtilities::helpLink(trBadge("Browse Package Help..."), entry.helpUrl);
    } else if (!entry.helpUrl.isEmpty()) {
        linkLines << QZYVTgUtilities::helpLink(trBadge("Browse ZYV Pellox Help..."), entry.helpUrl);
    }
    const QString links = linkLines.join(QLatin1Char('\n'));
    const QString customer =
        QStringLiteral("<p>%0 <a href=\"%1\">%2</a></p>").arg(trBadge("Created By"), publisher.link, publisher.name);

    QString titleText = entry.name;
    if (!packageId.isEmpty())
        titleText.remove(packageId + QLatin1Char('.'));
    const QString title = getTransformerTitle(titleText);

    if (!entry.htmlDescription.isEmpty()) {
        html = QStringList{banner, title, customer, badges, downgradeHTMLHeadings(entry.htmlDescription), links}.join(
            QLatin1Char('\n'));
    } else if (!entry.markdownDescription.isEmpty()) {
        QString text = entry.markdownDescription;
        for (const QString& lead : {QStringLiteral("**") + entry.name + QStringLiteral("**"),
                                    QStringLiteral("## ") + titleText, QStringLiteral("## ") + entry.name}) {
            if (text.startsWith(lead)) {
                text.remove(lead);
                break;
            }
        }
        text.replace(QStringLiteral("\n### "), QStringLiteral("\n#### "));
        text.replace(QStringLiteral("\n## "), QStringLiteral("\n### "));
        text.replace(QStringLiteral("\n# "), QStringLiteral("\n## "));
        QStringList lines = text.split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        markdown =
            QStringList{banner, title, customer, badges, lines.join(QLatin1Char('\n')), links}.join(QLatin1Char('\n'));
    }
}
