/*
 * Asks the package manager for the package's help address, adds the history anchor and opens the
 * result, logging a warning when that cannot be done.
 */
#include "showpackagechangesaction.h"

#include "log/qzyvlogmanager.h"
#include "params/qzyvpackagemanager.h"
#include "widgets/qzyvopenurl.h"

#include <QUrl>

ShowPackageChangesAction::ShowPackageChangesAction(TLDoc* doc, const QString& packageName, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Show Changes"), QStringLiteral("ShowPackageChangesAction"), parent),
      doc_(doc),
      packageName_(packageName)
{
}

void ShowPackageChangesAction::onTriggered()
{
    const QString address = QZYVPackageManager::instance()->remoteHelpUrl(packageName_, QString());
    const QUrl url(address + QStringLiteral("#history"), QUrl::TolerantMode);
    // The address comes from the catalogue: only a web page is opened, never a file or a program.
    if (address.isEmpty() || !(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        || !QZYVOpenUrl(url)) {
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logWarning(tr("The changes of package '%1' have no web page to show.").arg(packageName_),
                            QStringLiteral("Packages"));
    }
}

#include "moc_showpackagechangesaction.cpp"
