// The application's installation of Pellox packages from the local package store.
#include "app/tlapp.h"

#include "gallery/qzyvpackageinstaller.h"
#include "log/qzyvlogmanager.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "uicore/version.h"
#include "widgets/qzyvmessagebox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString trPackages(const char* text)
{
    return QCoreApplication::translate("TLApp", text);
}

} // namespace

bool TLApp::downloadAndInstallPackage(const QString& name, const QString& version, QString& message)
{
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    const QString wanted = version == QLatin1String("-1") ? packages->currentVersion(name) : version;
    if (packages->isInstalled(name) && packages->installedVersion(name) == wanted)
        return true;
    const QString key = name + QLatin1Char('/') + wanted;
    const auto recorded = failedPackages_.constFind(key);
    if (recorded != failedPackages_.constEnd()) {
        message = recorded.value();
        return false;
    }
    const auto fail = [&](const QString& text) {
        message = text;
        failedPackages_.insert(key, text);
        QZYVLogManager::instance()->logError(text, QStringLiteral("Packages"));
        return false;
    };
    const zyv::pellox_rest_api::Cache* cache = zyv::pellox_rest_api::Cache::instance_;
    const zyv::pellox_rest_api::Cache::Document* document = nullptr;
    if (cache) {
        for (const auto& entry : cache->documents(zyv::pellox_rest_api::Cache::kPackageDocument))
            if (entry.name == name && (wanted.isEmpty() || entry.version == wanted))
                document = &entry;
    }
    if (!document)
        return fail(trPackages("The package %1 %2 is not in the ZYV Pellox catalogue.").arg(name, wanted));
    if (document->minimumBuild > ui::core::kBuildNumber) {
        const QString text = trPackages("The package %1 %2 needs ZYV build %3 or newer.").arg(name, wanted).arg(document->minimumBuild);
        QZYVMessageBox::showError(getMainParent(), text);
        return fail(text);
    }
    const QString file = QZYVPackageInstaller::storeFile(name, document->version);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return fail(trPackages("The package %1 %2 has not been downloaded to the package store.").arg(name, document->version));
    QZYVLogManager::instance()->logInformation(trPackages("Installing package %1 %2 ...").arg(name, document->version),
                                               QStringLiteral("Packages"));
    QString error;
    if (!QZYVPackageInstaller::install(file, name, document->version, error))
        return fail(error);
    QZYVLogManager::instance()->logInformation(trPackages("Package %1 %2 installed.").arg(name, document->version),
                                               QStringLiteral("Packages"));
    return true;
}
