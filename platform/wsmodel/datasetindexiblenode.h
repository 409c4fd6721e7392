// One dataset of a main document as the document's search knows it: its document and keyword. The
// dataset editors hand one to TLDoc::addObjectToIndex after they changed the dataset, so that a kept
// search shows the dataset under what it holds now.
#pragma once

#include <QtCore/QString>

class TLMainDoc;

class DatasetIndexibleNode
{
public:
    DatasetIndexibleNode(TLMainDoc* document, const QString& keyword) : document_(document), keyword_(keyword) { }

    TLMainDoc* document() const { return document_; }
    QString keyword() const { return keyword_; }

private:
    TLMainDoc* document_;
    QString keyword_;
};
