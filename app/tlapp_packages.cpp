// The application's remote components: Pellox packages and transformers fetched from the catalogue's
// depot, and package files the user opens.
#include "app/tlapp.h"

#include "app/trellancallback.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "gallery/qzyvpackageinstaller.h"
#include "gallery/qzyvtgnotifier.h"
#include "mainwindow/tlmainwindow.h"
#include "params/qzyvpackagemanager.h"
#include "prompter/qzyvtrellanlogger.h"
#include "server/cache.h"
#include "uicore/version.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpelloxfetcher.h"

#include <QCoreApplication>
#include <QFileInfo>

using zyv::pellox_rest_api::Cache;

namespace {

QString trPackages(const char* text)
{
    return QCoreApplication::translate("TLApp", text);
}

QString packageKey(const QString& name, const QString& version)
{
    return name + QLatin1Char('-') + version;
}

} // namespace

QZYVTrellanLogger* TLApp::createDownloadLogger()
{
    return new QZYVTrellanLogger(callback_, 3, getMainParent());
}

bool TLApp::downloadAndInstallPackage(const QString& name, const QString& version, QString& error)
{
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    if (packages->packageExists(name, version))
        return true;
    const QString resolved = version == QLatin1String("-1") ? packages->currentVersion(name) : version;
    if (resolved != version && packages->packageExists(name, resolved))
        return true;
    const QString key = packageKey(name, resolved);
    const auto recorded = failedPackages_.constFind(key);
    if (recorded != failedPackages_.constEnd()) {
        error = recorded.value();
        return false;
    }
    RemotePackageFetcher* fetcher = RemotePackageFetcher::instance();
    if (!fetcher)
        return false;
    QZYVTrellanLogger* logger = createDownloadLogger();
    Cache::Document document;
    if (!fetcher->package(name, resolved, document)) {
        error = trPackages("Package named %0 (version %1) was not found on ZYV Pellox")
                    .replace(QLatin1String("%0"), name)
                    .replace(QLatin1String("%1"), resolved);
        failedPackages_.insert(key, error);
        return false;
    }
    if (document.minimumBuild > ui::core::kBuildNumber) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = trPackages("Please upgrade to the required build in order to use the package.");
        options.title = trPackages("Unable to download package");
        QZYVMessageBox::showError(mainWindow_ ? static_cast<QWidget*>(mainWindow_) : getMainParent(),
                                  trPackages("Package used by workspace requires build %0.")
                                      .replace(QLatin1String("%0"), QString::number(document.minimumBuild)),
                                  options);
        error = trPackages("Package used by workspace requires build %0 or newer")
                    .replace(QLatin1String("%0"), QString::number(document.minimumBuild));
        failedPackages_.insert(key, error);
        return false;
    }
    if (!fetcher->fetch(document, logger, getMainParent()).isEmpty())
        return true;
    error = trPackages("Package %1 (version: %2) download or install failed").arg(name, resolved);
    failedPackages_.insert(key, error);
    return false;
}

const TransformerCfg* TLApp::loadRemoteTransformer(const QString& name, int version, bool checkPackageUpdate)
{
    TransformerMgr* transformers = getTransformerMgr();
    const TransformerCfg* installed = transformers->getTransformer(name, version);
    // Local transformers are never replaced.
    if (installed && !installed->isRemote())
        return installed;
    RemoteTransformerFetcher* fetcher = RemoteTransformerFetcher::instance();
    if (!fetcher)
        return nullptr;
    const std::optional<Cache::Document> entry = fetcher->transformer(name, version, 0);
    if (!entry)
        return nullptr;
    if (entry->minimumBuild > ui::core::kBuildNumber) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = trPackages("Please upgrade to the required build in order to use the transformer.");
        options.title = trPackages("Unable to download transformer");
        QZYVMessageBox::showError(mainWindow_ ? static_cast<QWidget*>(mainWindow_) : getMainParent(),
                                  trPackages("Transformer requires build %0.")
                                      .replace(QLatin1String("%0"), QString::number(entry->minimumBuild)),
                                  options);
        return nullptr;
    }
    if (installed) {
        const bool newerPackage = checkPackageUpdate && entry->inPackage
            && zyv::internal::_v0::pkg::PackageInfo::compareVersions(
                   entry->packageVersion, QZYVPackageManager::instance()->installedVersion(entry->packageName))
                > 0;
        const bool same = (entry->inPackage && entry->transformerIdentity.isEmpty())
            || entry->transformerIdentity == installed->getTypeName();
        if (same && !newerPackage)
            return installed;
    }
    const QString key = packageKey(entry->packageName, entry->packageVersion);
    if (failedPackages_.contains(key))
        return installed;
    QZYVTrellanLogger* logger = createDownloadLogger();
    const QString path = fetcher->fetch(*entry, logger, getMainParent());
    if (!path.isEmpty()) {
        if (entry->inPackage)
            transformers->loadTransformersFromSubdirs(path);
        else
            transformers->loadRemoteTransformer(path, version);
        lovIduviformerReadErrors();
        Q_EMIT QZYVTgNotifier::instance()->zyvPelloxTransformerDownloaded(name);
    }
    const TransformerCfg* result = transformers->getTransformer(name, version);
    if (path.isEmpty() && result)
        logger->logFetchMessage(
            trPackages("There was an error downloading the latest version of %0.  Using already downloaded version "
                       "instead.")
                .replace(QLatin1String("%0"), name),
            2);
    if ((path.isEmpty() || !result) && !entry->packageName.isEmpty())
        failedPackages_.insert(key, trPackages("There was problem downloading transformer '%1', which part of package "
                                               "'%2 (version: %3)'")
                                        .arg(name, entry->packageName, entry->packageVersion));
    return result;
}

bool TLApp::installPackage(const QString& path)
{
    QString error;
    QString id;
    QString version;
    // A file of any name may claim an installed package: replacing it (or going back to an older version)
    // is the user's choice. The file is then installed only as the package and version asked about.
    bool installed = QZYVPackageInstaller::confirmReplacing(path, getMainParent(), id, version, error);
    if (!installed && error.isEmpty())
        return false;
    if (installed)
        installed = QZYVPackageInstaller::install(path, id, version, error);
    if (!installed) {
        logError(error);
        qzyvmessagebox_optargs::ShowError errorOptions;
        errorOptions.informativeText = error;
        errorOptions.title = appDisplayName();
        QZYVMessageBox::showError(getMainParent(),
                                  tr("The package '%1' was not installed.").arg(QFileInfo(path).fileName()),
                                  errorOptions);
        return false;
    }
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = appDisplayName();
    const QString message = tr("Successfully installed the package '%1'.").arg(QFileInfo(path).fileName());
    logInfo(message);
    QZYVMessageBox::showInformation(getMainParent(), message, options);
    return true;
}
