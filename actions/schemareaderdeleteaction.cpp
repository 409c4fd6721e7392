/*
 * Puts a delete command on top of RemoveDatasetAction, which supplies the removal, and makes the
 * read-only rule decide its state from construction on.
 */
#include "schemareaderdeleteaction.h"

#include "navigatoritemactionsupport.h"

SchemaReaderDeleteAction::SchemaReaderDeleteAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : RemoveDatasetAction(doc, keyword, parent)
{
    setText(tr("&Delete"));
    setObjectName(QStringLiteral("SchemaReaderDelete"));
    updateState();
}

void SchemaReaderDeleteAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

#include "moc_schemareaderdeleteaction.cpp"
