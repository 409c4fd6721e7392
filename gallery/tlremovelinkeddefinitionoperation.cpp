/*
 * Copies a definition's path, deletable flag and file bytes at construction and works from those
 * copies alone afterwards. While contents_ is unset, both doing and undoing are no-ops.
 */
#include "gallery/tlremovelinkeddefinitionoperation.h"

#include "catalogue/transformercfg.h"
#include "gallery/qzyvtgutilities.h"
#include "toolkit/atomicfile.h"

#include <QFile>

TLRemoveLinkedDefinitionOperation::TLRemoveLinkedDefinitionOperation(TLSuperDoc& superDoc,
                                                                     const TransformerCfg& definition)
    : TLSuperDocOperation(superDoc),
      path_(definition.getFilePath()),
      deletable_(definition.isDeletable())
{
    QFile file(path_);
    // An empty file still sets contents_, to an empty array, and so counts as kept.
    if (deletable_ && file.open(QIODevice::ReadOnly))
        contents_ = file.readAll();
}

TLRemoveLinkedDefinitionOperation::~TLRemoveLinkedDefinitionOperation() = default;

void TLRemoveLinkedDefinitionOperation::doOperation()
{
    // Only a definition the catalogue lets us delete, and whose bytes we could keep for undo, is removed.
    if (!deletable_ || !contents_)
        return;
    QFile::remove(path_);
    QZYVTgUtilities::instance()->loadTransformers();
}

void TLRemoveLinkedDefinitionOperation::undoOperation()
{
    // The same test as in doOperation(), so undo writes a file only where doing was allowed to
    // remove one.
    if (!deletable_ || !contents_)
        return;
    vxk::AtomicFile::writeFile(path_, *contents_);
    QZYVTgUtilities::instance()->loadTransformers();
}

#include "moc_tlremovelinkeddefinitionoperation.cpp"
