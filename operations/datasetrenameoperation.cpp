/*
 * Switches the dataset between two names held since construction, neither of which is read from
 * the document.
 */
#include "operations/datasetrenameoperation.h"

DatasetRenameOperation::DatasetRenameOperation(TLMainDoc* doc, const QString& keyword, const QString& newName,
                                               const QString& oldName)
    : TLLocalDocOperation<TLMainDoc>(doc), keyword_(keyword), newName_(newName), oldName_(oldName)
{
}

DatasetRenameOperation::~DatasetRenameOperation() = default;

void DatasetRenameOperation::doOperation(TLMainDoc* doc)
{
    // The dataset is addressed by its keyword, so undo reaches it the same way.
    doc->setDatasetName(keyword_, newName_);
}

void DatasetRenameOperation::undoOperation(TLMainDoc* doc)
{
    doc->setDatasetName(keyword_, oldName_);
}

#include "moc_datasetrenameoperation.cpp"
