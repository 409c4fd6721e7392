/*
 * Hands the move to the document, and on undo hands it the reverse with the direction flag
 * flipped.
 */
#include "operations/datasetmoveupdownoperation.h"

DatasetMoveUpDownOperation::DatasetMoveUpDownOperation(TLMainDoc* doc, const QString& keyword, bool up, int index)
    : TLLocalDocOperation<TLMainDoc>(doc), up_(up), keyword_(keyword), index_(index)
{
}

DatasetMoveUpDownOperation::~DatasetMoveUpDownOperation() = default;

void DatasetMoveUpDownOperation::doOperation(TLMainDoc* doc)
{
    // Read before the move, because afterwards the list gives the new place.
    previousIndex_ = doc->keywordIdx(keyword_);
    doc->moveDataset(keyword_, up_, index_, true);
}

void DatasetMoveUpDownOperation::undoOperation(TLMainDoc* doc)
{
    doc->moveDataset(keyword_, !up_, previousIndex_, true);
}

#include "moc_datasetmoveupdownoperation.cpp"
