#include "schemareaderdeleteaction.h"

SchemaReaderDeleteAction::SchemaReaderDeleteAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : RemoveDatasetAction(doc, keyword, parent)
{
    setText(tr("&Delete"));
    setObjectName(QStringLiteral("SchemaReaderDelete"));
}

#include "moc_schemareaderdeleteaction.cpp"
