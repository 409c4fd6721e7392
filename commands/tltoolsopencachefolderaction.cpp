/*
 * Finds the active workspace's cache directory and hands it to the desktop. The same lookup serves
 * the constructor, which sets the enabled state from it, and the trigger.
 */
#include "commands/tltoolsopencachefolderaction.h"

#include "commands/tlcommandcontext.h"
#include "widgets/qzyvopenurl.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlsuperdoc.h"

TLToolsOpenCacheFolderAction::TLToolsOpenCacheFolderAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Open &Cache Folder"), QStringLiteral("ToolsOpenCacheFolder"), parent)
{
    setEnabled(!cacheFolder().isEmpty());
}

QString TLToolsOpenCacheFolderAction::cacheFolder()
{
    TLSuperDoc* doc = tlcommand::activeDocument();
    TLDataCacheManager* caches = doc ? doc->dataCacheManager() : nullptr;
    return caches ? caches->cacheDir() : QString();
}

void TLToolsOpenCacheFolderAction::onTriggered()
{
    // Asked again at the click, because the active document may differ from the one the
    // constructor saw.
    const QString folder = cacheFolder();
    if (!folder.isEmpty())
        QZYVOpenLocalFolder(folder);
}

#include "moc_tltoolsopencachefolderaction.cpp"
