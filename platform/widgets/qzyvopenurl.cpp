/*
 * Sends links and local folders to the desktop, links only after a check of their scheme. In test
 * mode both go to one process-wide list instead, which has no lock.
 */
#include "widgets/qzyvopenurl.h"

#include "uicore/settingsmanager.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

QList<QUrl>& openedUrls()
{
    static QList<QUrl> urls;
    return urls;
}

} // namespace

bool QZYVIsOpenableUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto link has no host; its address is the path, so a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool QZYVOpenUrl(const QUrl& url)
{
    if (!QZYVIsOpenableUrl(url)) {
        qWarning("Refused to open the link \"%s\": only http, https and mailto links open",
                 qUtf8Printable(url.toDisplayString()));
        return false;
    }
    if (ui::core::SettingsManager::instance()->testMode()) {
        openedUrls().append(url);
        // A test's stand-in for the desktop browser, run with the link as its one argument.
        const QString browser = qEnvironmentVariable("ZYV_TEST_BROWSER");
        // The result now tells whether the program started; the link stays remembered even if it
        // did not. The encoded link is plain ASCII, so fromLatin1 loses nothing.
        if (!browser.isEmpty())
            return QProcess::startDetached(browser, {QString::fromLatin1(url.toEncoded())});
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool QZYVOpenLocalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    // Opened directly, because QZYVIsOpenableUrl() refuses file links.
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (ui::core::SettingsManager::instance()->testMode()) {
        openedUrls().append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

QList<QUrl> QZYVOpenedUrls()
{
    return openedUrls();
}

void QZYVClearOpenedUrls()
{
    openedUrls().clear();
}
