// Deletes an embedded custom-transformer definition as one undoable step: in every document of the
// workspace the transformers that instantiate it, then the sub-document itself.
#pragma once

#include "operations/tlrecordedoperation.h"

#include <QString>

class TLSubDoc;

class CustomTransformerDeleteOperation : public TLRecordedOperation
{
    Q_OBJECT

public:
    CustomTransformerDeleteOperation(TLSuperDoc& superDoc, TLSubDoc* subDoc);
    ~CustomTransformerDeleteOperation() override;

    QString subDocTitle() const { return title_; }

protected:
    bool record() override;

private:
    QString title_;
};
