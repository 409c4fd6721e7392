// Deletes objects of one document, with the links at their ports, as one undoable step. Identifiers
// without an object are skipped.
#pragma once

#include "operations/tlrecordedoperation.h"

#include <QList>
#include <QString>

class TLDoc;

class ObjectDeleteOperation : public TLRecordedOperation
{
    Q_OBJECT

public:
    // keepUnreferencedSubDocs and noPrompt are taken for the callers that pass them; this form of the
    // step neither removes sub-documents nor asks anything.
    ObjectDeleteOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool keepUnreferencedSubDocs,
                          bool noPrompt);
    ~ObjectDeleteOperation() override;

protected:
    bool record() override;

private:
    QString docTitle_;
    QList<unsigned long long> ids_;
};
