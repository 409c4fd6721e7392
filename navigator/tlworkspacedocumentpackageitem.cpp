/*
 * Builds the row text once, at construction, from the installed package and a catalogue lookup, so
 * a catalogue that changes later shows only in a newly built item. The help context derived from
 * the package identifier links the rest: selecting the row registers a help page under that
 * keyword, and the menu's Help entry is given the same keyword.
 */
#include "tlworkspacedocumentpackageitem.h"

#include "actions/showpackagechangesaction.h"
#include "actions/upgradepackageaction.h"
#include "params/qzyvpackagemanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "server/remotepackagemanager.h"
#include "widgets/qzyvhelpaction.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "widgets/qzyvsafemarkdown.h"

#include <QObject>

TLWorkspaceDocumentPackageItem::TLWorkspaceDocumentPackageItem(TLDoc& doc,
                                                               const zyv::internal::_v0::pkg::PackageInfo& package,
                                                               TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTransformerPackaged))),
      packageId_(package.packageName())
{
    // The three-argument arg() fills the markers in one pass, so a title that itself contains "%2"
    // is left as it is.
    text_ = QObject::tr("%1 [Version %2 - Latest Version %3]")
                .arg(displayName(package), package.version, latestVersion(packageId_));
}

TLWorkspaceDocumentPackageItem::~TLWorkspaceDocumentPackageItem() = default;

QString TLWorkspaceDocumentPackageItem::displayName(const zyv::internal::_v0::pkg::PackageInfo& package)
{
    return package.title.isEmpty() ? package.packageName() : package.title;
}

QString TLWorkspaceDocumentPackageItem::latestVersion(const QString& packageId)
{
    const auto* remote = zyv::pellox_rest_api::RemotePackageManager::instance();
    zyv::pellox_rest_api::Cache::Document document;
    if (!remote || !remote->package(packageId, QString(), document))
        return QString();
    // The catalogue may list several versions; the newest one this build supports is the latest.
    const QString newest = QZYVPackageManager::instance()->currentVersion(packageId);
    // A separate document keeps the first answer intact if this lookup fails. With 2.1 found first
    // and 2.0 as the supported version, the result is 2.0 when the catalogue has it and 2.1
    // otherwise.
    zyv::pellox_rest_api::Cache::Document newer;
    if (!newest.isEmpty() && newest != document.version && remote->package(packageId, newest, newer))
        return newer.version;
    return document.version;
}

QString TLWorkspaceDocumentPackageItem::packageHelpContext(const QString& packageId)
{
    // The replacement works in place, hence the copy: "acme.clip" gives "zpkg_acme_clip".
    return QStringLiteral("zpkg_") + QString(packageId).replace(QLatin1Char('.'), QLatin1Char('_'));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentPackageItem::contextMenu()
{
    if (!RemotePackageFetcher::instance())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    // The menu is the parent of its actions, so Qt deletes them with it.
    menu->addAction(new ShowPackageChangesAction(&doc_, packageId_, menu.get()));
    menu->addAction(new UpgradePackageAction(&doc_, packageId_, menu.get()));
    menu->addSeparator();
    auto* help = new QZYVHelpAction(0, menu.get());
    help->setText(QObject::tr("&Help"));
    help->setHelpContext(helpContext());
    help->updateState();
    menu->addAction(help);
    return menu;
}

void TLWorkspaceDocumentPackageItem::onSelected()
{
    const QString context = helpContext();
    // Once the page is registered, later selections stop here and the markdown is not converted
    // again.
    if (QZYVHelpEngine::instance().isKeywordForHtml(context))
        return;
    const QString markdown = QZYVPackageManager::instance()->markDownHelpText(packageId_);
    if (markdown.isEmpty())
        return;
    QZYVHelpEngine::instance().addKeywordForHtml(context, QZYVSafeMarkdownHtml(markdown));
}
