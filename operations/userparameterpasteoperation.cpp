#include "userparameterpasteoperation.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

UserParameterPasteOperation::UserParameterPasteOperation(
    TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& records, const QString& group)
    : TLDocOperation<TLDoc>(doc),
      records_(records),
      group_(group)
{ }

void UserParameterPasteOperation::doOperation(TLDoc* doc)
{
    added_ = doc->globalParameterManager()->addFromMimeData(records_, group_);
    if (added_.isEmpty())
        setNoOp(true);
}

void UserParameterPasteOperation::undoOperation(TLDoc* doc)
{
    // Only what the paste added goes: the user's own unreferenced parameters stay.
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    for (auto it = added_.crbegin(); it != added_.crend(); ++it)
        mgr->deleteParameter(*it);
}
