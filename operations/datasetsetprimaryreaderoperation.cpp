/*
 * Switches the document's primary reader between two keywords fixed at construction.
 */
#include "operations/datasetsetprimaryreaderoperation.h"

// The current primary reader is read here and not again in doOperation, so build the step before
// changing it.
DatasetSetPrimaryReaderOperation::DatasetSetPrimaryReaderOperation(TLMainDoc* doc, const QString& keyword)
    : TLLocalDocOperation<TLMainDoc>(doc), previous_(doc->primaryReader()), next_(keyword)
{
}

DatasetSetPrimaryReaderOperation::~DatasetSetPrimaryReaderOperation() = default;

void DatasetSetPrimaryReaderOperation::doOperation(TLMainDoc* doc)
{
    doc->setPrimaryReader(next_);
}

void DatasetSetPrimaryReaderOperation::undoOperation(TLMainDoc* doc)
{
    doc->setPrimaryReader(previous_);
}

#include "moc_datasetsetprimaryreaderoperation.cpp"
