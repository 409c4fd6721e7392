/*
 * Opens the attribute form for a feature type found by its identifier. The constructor stores no
 * pointer to the object, and the trigger looks it up again and checks its kind before the cast.
 */
#include "actions/addservicefeatattraction.h"

#include "actions/navigatoritemactionsupport.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjprops.h"

// A null object gives the identifier 0, for which the trigger makes no lookup.
AddServiceFeatAttrAction::AddServiceFeatAttrAction(TLCanvas* canvas, TLObjProps* object, QObject* parent)
    : TLCanvasAction(tr("&Add Attribute..."), QStringLiteral("NodeAddServiceFeatAttr"), parent),
      objectId_(object ? object->objectID() : 0)
{
    editTargets().setCanvas(canvas);
    finishSetup(true);
}

void AddServiceFeatAttrAction::onTriggered()
{
    TLDoc* doc = targets().document();
    TLObject* object = doc && objectId_ ? doc->objectWithID(objectId_) : nullptr;
    // The port feature types of a transformer: the output ones carry both feature-type kind bits.
    auto* featureType = object && (unsigned(object->objectType()) & TLObjProps::FeatureTypes)
                            ? dynamic_cast<TLFeatureType*>(object)
                            : nullptr;
    TLDialogEditor editor(tlnav::mainParent());
    // The default-constructed definition stands for the attribute that does not exist yet.
    editor.editAttribute(featureType, zqw::AttributeDef{});
}

#include "moc_addservicefeatattraction.cpp"
