// Pastes user parameters from clipboard records into a document: the duplicate step built from the
// records, into the chosen group (empty: each record's own).
#pragma once

#include "operations/userparameterduplicateoperation.h"

class UserParameterPasteOperation : public UserParameterDuplicateOperation
{
public:
    UserParameterPasteOperation(TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& records,
                                const QString& group);
    ~UserParameterPasteOperation() override;
};
