/*
 * Offers a rename command whose state follows the read-only rule and which leaves the work to the
 * active document controller.
 */
#include "schemareaderrenameaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"

SchemaReaderRenameAction::SchemaReaderRenameAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Rename..."), QStringLiteral("SchemaReaderRename"), parent),
      doc_(doc),
      keyword_(keyword)
{
    updateState();
}

void SchemaReaderRenameAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void SchemaReaderRenameAction::onTriggered()
{
    // The condition groups as (doc_ && instance_) ? ... : nullptr, so a null document or
    // application object makes the trigger do nothing.
    if (DocumentController* controller = doc_ && TLApp::instance_ ? TLApp::instance_->activeController() : nullptr)
        controller->renameDataset(doc_, keyword_);
}

#include "moc_schemareaderrenameaction.cpp"
