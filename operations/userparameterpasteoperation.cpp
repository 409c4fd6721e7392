/*
 * Passes the records and the group unchanged to the duplicate operation, whose do and undo do the
 * work.
 */
#include "operations/userparameterpasteoperation.h"

UserParameterPasteOperation::UserParameterPasteOperation(
    TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& records, const QString& group)
    : UserParameterDuplicateOperation(doc, records, group)
{ }

UserParameterPasteOperation::~UserParameterPasteOperation() = default;
