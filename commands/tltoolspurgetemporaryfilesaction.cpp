/*
 * Clears leftovers in two places: first the engine's temporary files, which needs no open
 * workspace, then the data cache of the active document if there is one. The log line is written
 * between the two, so it speaks of the temporary files and not of the cache.
 */
#include "commands/tltoolspurgetemporaryfilesaction.h"

#include "app/tlapp.h"
#include "commands/tlcommandcontext.h"
#include "engine/zyvenginedispatcher.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlsuperdoc.h"

TLToolsPurgeTemporaryFilesAction::TLToolsPurgeTemporaryFilesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Purge &Temporary Files"), QStringLiteral("ToolsPurgeTemporaryFiles"), parent)
{
    setToolTip(tr("Purge Temporary Files"));
    setStatusTip(tr("Purge undeleted temporary Trellan-related files"));
}

void TLToolsPurgeTemporaryFilesAction::onTriggered()
{
    // (the prompter keeps no temporary objects of its own)
    ui::cmd::ZYVTranslationDispatcher::purgeTempFiles(true);
    if (TLApp::instance_)
        TLApp::instance_->logInfo(tr("Purged temporary files."));
    if (TLSuperDoc* doc = tlcommand::activeDocument())
        doc->dataCacheManager()->resetCache();
    // Outside test mode no box appears; the log line is the feedback.
    if (ui::core::SettingsManager::instance()->testMode()) {
        qzyvmessagebox_optargs::ShowInformation options;
        options.title = tr("Success");
        QZYVMessageBox::showInformation(tlcommand::dialogParent(), tr("Purge temporary files success"), options);
    }
}

#include "moc_tltoolspurgetemporaryfilesaction.cpp"
