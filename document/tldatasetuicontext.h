// The context of a dataset's parameter dialog: the base context over the main document's user
// parameters, with the attributes of the dataset's feature types to choose from.
#pragma once

#include "document/basictrellanuicontext.h"

#include <QString>

class TLMainDoc;

class TLDatasetUIContext : public BasicTrellanUIContext
{
public:
    TLDatasetUIContext(TLMainDoc* document, const QString& datasetKey, const QString& helpContext);

    // The attribute names of the dataset's feature types, each once, in natural order.
    QStringList getAttributeList() const override;

    TLMainDoc* mainDocument() const { return document_; }
    QString datasetKey() const { return datasetKey_; }

private:
    TLMainDoc* document_ = nullptr;
    QString datasetKey_;
};
