/*
 * Offers the same reader request under a different role, reusing the shared state test and request
 * helper and adding one condition on the document's type.
 */
#include "actions/tlreadersaddreaderasresourceaction.h"

#include "actions/tlreadersaddreaderaction.h"
#include "commands/tlcommandcontext.h"
#include "wsmodel/tlsuperdoc.h"

TLReadersAddReaderAsResourceAction::TLReadersAddReaderAsResourceAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Add Reader as Re&source..."), QStringLiteral("ReadersAddReaderAsResource"), parent)
{
    setToolTip(tr("Add Reader as Resource"));
    setStatusTip(tr("Add a reader as a resource"));
}

void TLReadersAddReaderAsResourceAction::updateState()
{
    const TLSuperDoc* superDoc = tlcommand::activeDocument();
    // addDatasetAllowed must stay first: it is false without an active document, and the short
    // circuit then keeps superDoc from being dereferenced while null.
    setEnabled(tlreaders::addDatasetAllowed(this) && superDoc->documentType() != 1);
}

void TLReadersAddReaderAsResourceAction::onTriggered()
{
    tlreaders::requestReader(QStringLiteral("SCHEMA_READER"));
}

#include "moc_tlreadersaddreaderasresourceaction.cpp"
