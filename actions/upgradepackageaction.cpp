/*
 * On trigger the action takes the package's entry from the fetcher, swaps it for the entry of the
 * package manager's current version if that differs, checks the build and then fetches. Each
 * failure returns before the package manager reloads, so the docks are refreshed only after a
 * successful fetch.
 */
#include "upgradepackageaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "uicore/version.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpelloxfetcher.h"

UpgradePackageAction::UpgradePackageAction(TLDoc* doc, const QString& packageName, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Upgrade Package"), QStringLiteral("UpgradePackageAction"), parent),
      doc_(doc),
      packageName_(packageName)
{
    updateState();
}

void UpgradePackageAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void UpgradePackageAction::onTriggered()
{
    RemotePackageFetcher* fetcher = RemotePackageFetcher::instance();
    zyv::pellox_rest_api::Cache::Document document;
    if (!fetcher || !fetcher->package(packageName_, QString(), document))
        return;
    // The catalogue may list several versions: the newest one this build supports is the upgrade.
    const QString newest = QZYVPackageManager::instance()->currentVersion(packageName_);
    // If the second lookup fails, the first entry stays in use and goes through the same build
    // check.
    if (!newest.isEmpty() && newest != document.version) {
        zyv::pellox_rest_api::Cache::Document newer;
        if (fetcher->package(packageName_, newest, newer))
            document = newer;
    }
    QWidget* parent = tlnav::mainParent();
    // Must come after the version swap, so that it judges the entry that will be fetched. An entry
    // that needs exactly this build passes.
    if (document.minimumBuild > ui::core::kBuildNumber) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = tr("Please upgrade to the required build in order to use the package.");
        options.title = tr("Unable to download package");
        QZYVMessageBox::showError(
            parent, tr("ZYV Package requires build %0.").replace(QLatin1String("%0"), QString::number(document.minimumBuild)),
            options);
        return;
    }
    // An empty result is the only sign of failure here; the reason is then read from the fetcher.
    if (fetcher->fetch(document, nullptr, parent).isEmpty()) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = fetcher->lastError();
        options.title = tr("Unable to download package");
        QZYVMessageBox::showError(parent, tr("Package '%1' could not be upgraded.").arg(packageName_), options);
        return;
    }
    // The reload comes first, so that the docks are refreshed from the new package list.
    QZYVPackageManager::instance()->reloadPackages();
    if (TLApp::instance_ && TLApp::instance_->mainWindow())
        TLApp::instance_->mainWindow()->refreshDockWidgets();
}

#include "moc_upgradepackageaction.cpp"
