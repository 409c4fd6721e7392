#include "document/documentcontroller.h"

#include "document/tlmultiparametereditoperation.h"
#include "wsmodel/tldoc.h"

std::unique_ptr<TLSuperDocOperation> DocumentController::documentSetMetadataOperation(
    TLDoc* doc, const QHash<QString, QString>& values)
{
    if (!doc || !doc->metadataValuesDiffer(values))
        return nullptr;
    // Every value the step sets has an old one, so that undo also clears a value that was not there.
    QHash<QString, QString> old = doc->metadataValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!old.contains(it.key()))
            old.insert(it.key(), QString());
    return std::make_unique<TLMultiParameterEditOperation>(doc, doc, old, values, QHash<QString, int>(), false);
}
