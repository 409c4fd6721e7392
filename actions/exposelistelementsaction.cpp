#include "actions/exposelistelementsaction.h"

#include "actions/exposelistelementoperation.h"
#include "widgets/qzyvmultilistpromptdlg.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjprops.h"

namespace {
TLAttribute* listAttributeOf(const TLDoc* doc, unsigned long long id)
{
    TLObject* object = doc && id ? doc->objectWithID(id) : nullptr;
    const unsigned type = object ? unsigned(object->objectType()) : 0;
    if (!type || (type & ~unsigned(TLObjProps::AttributeFamily)))
        return nullptr;
    return dynamic_cast<TLAttribute*>(object);
}
} // namespace

ExposeListElementsAction::ExposeListElementsAction(TLCanvas* canvas, TLObjProps* attribute, QObject* parent)
    : TLCanvasAction(tr("E&xpose Elements"), QStringLiteral("ExposeElements"), parent),
      attributeId_(attribute ? attribute->objectID() : 0)
{
    editTargets().setCanvas(canvas);
    const TLAttribute* a = listAttributeOf(targets().document(), attributeId_);
    finishSetup(a && a->isListAttribute() && attribute->objectType() != TLObjProps::ExposedAttribute);
}

void ExposeListElementsAction::onTriggered()
{
    TLDoc* doc = targets().document();
    TLAttribute* attribute = listAttributeOf(doc, attributeId_);
    if (!attribute || !attribute->featureType())
        return;
    targets().endEdits();
    QZYVMultiListPromptDlg dialog(attribute->name(), {attribute->name()}, true, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList elements = dialog.selectedListAttributes();
    if (elements.isEmpty())
        return;
    TLCanvasActionTargets::execute(new ExposeListElementOperation(attribute->featureType(), attributeId_, elements),
                                   tr("Expose List Elements"));
}

#include "moc_exposelistelementsaction.cpp"
