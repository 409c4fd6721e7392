#include "actions/exposeattributeaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

ExposeAttributeAction::ExposeAttributeAction(TLCanvas* canvas, unsigned long long featureTypeId, QObject* parent)
    : TLCanvasAction(tr("E&xpose Attributes..."), QStringLiteral("ExposeAttribute"), parent)
{
    editTargets().setCanvas(canvas);
    TLDoc* doc = targets().document();
    const auto* node = doc && featureTypeId ? dynamic_cast<const TLRecordNode*>(doc->objectWithID(featureTypeId)) : nullptr;
    const auto* main = dynamic_cast<const TLMainDoc*>(doc);
    const bool shown = node && !node->isSourceNode() && main && main->deflineAttrs(node->keyword());
    if (shown)
        targetId_ = featureTypeId;
    finishSetup(shown);
}

void ExposeAttributeAction::onTriggered()
{
    TLDoc* doc = targets().document();
    auto* node = doc && targetId_ ? dynamic_cast<TLRecordNode*>(doc->objectWithID(targetId_)) : nullptr;
    if (!node)
        return;
    targets().endEdits();
    TLDialogEditor editor(tlnav::mainParent());
    node->editFormatAttribute(editor);
}

#include "moc_exposeattributeaction.cpp"
