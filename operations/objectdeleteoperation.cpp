#include "operations/objectdeleteoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsuperdoc.h"

ObjectDeleteOperation::ObjectDeleteOperation(TLDoc* doc, const QList<unsigned long long>& ids,
                                             bool keepUnreferencedSubDocs, bool noPrompt)
    : TLRecordedOperation(*doc->parent()),
      docTitle_(doc->title()),
      ids_(ids)
{
    Q_UNUSED(keepUnreferencedSubDocs);
    Q_UNUSED(noPrompt);
}

ObjectDeleteOperation::~ObjectDeleteOperation() = default;

bool ObjectDeleteOperation::record()
{
    TLDoc* doc = superDoc().document(docTitle_);
    if (!doc)
        throw TLModelError(QStringLiteral("No document '%1' to delete objects from").arg(docTitle_));
    QList<TLObjectID> present;
    for (unsigned long long id : ids_) {
        if (doc->objectWithID(id))
            present.append(id);
    }
    if (present.isEmpty())
        return false;
    doc->deleteObjects(present);
    return true;
}
