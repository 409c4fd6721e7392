/*
 * Adds a parameter first and then the attributes that refer to it, and removes them in the reverse
 * order. What the do step made is remembered in parameterName_ and added_; both survive an undo,
 * and the next do recognises a redo by them and reuses the recorded name and ids.
 */
#include "operations/attributeaddexposedoperation.h"

#include "uicore/displaytext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsubdocionode.h"

namespace {

TLFeatureType* exposedPortFeatureType(const TLSubDocIONode* port)
{
    // A port without feature types yields null, which callers treat as a port to pass over.
    const QList<TLFeatureType*> types = port->featureTypes();
    return types.isEmpty() ? nullptr : types.first();
}

} // namespace

AttributeAddExposedOperation::AttributeAddExposedOperation(TLSubDoc* subDocument, const zqw::AttributeDef& definition)
    : TLDocOperation<TLSubDoc>(subDocument),
      definition_(definition)
{
}

AttributeAddExposedOperation::~AttributeAddExposedOperation() = default;

QString AttributeAddExposedOperation::parameterPrompt(const QString& attributeName)
{
    if (attributeName.contains(QLatin1Char('_')))
        return ui::core::camelCase(attributeName, QLatin1Char('_'), QStringLiteral(" ")) + QLatin1Char(':');
    return attributeName + QLatin1Char(':');
}

void AttributeAddExposedOperation::doOperation(TLSubDoc* sub)
{
    const bool listAttribute = definition_.name.contains(QLatin1String("{}"));
    // A list attribute makes no parameter, so for it added_ alone tells a redo from a first run.
    const bool redo = !added_.isEmpty() || !parameterName_.isEmpty();
    if (!listAttribute) {
        // Without a parameter manager the step ends before a port is touched, since the attributes
        // would have nothing to refer to.
        GlobalParameterMgr* globals = sub->globalParameterManager();
        if (!globals)
            return;
        TLParameterDef parameter;
        // A redo asks for the name the first run got: undo freed it, so it comes back the same.
        parameter.name = redo ? parameterName_ : definition_.name.toUpper();
        parameter.guiType = QStringLiteral("TEXT_EDIT_OR_NUM_OR_ATTR");
        parameter.prompt = parameterPrompt(definition_.name);
        // This is the encoded spelling of the expression: "width" gives
        // "<at>Value<openparen>width<closeparen>", which stands for @Value(width).
        parameter.defaultValue = QStringLiteral("<at>Value<openparen>") + definition_.name + QStringLiteral("<closeparen>");
        // The name the manager returns is the one kept, not the one requested, because the
        // attribute values and undo must use the parameter's actual name.
        parameterName_ = globals->addParameterToDefaultLocation(nullptr, parameter.name, parameter, 1, nullptr,
                                                                parameter.defaultValue);
    }
    // The former ids are copied out before added_ is rebuilt for this run.
    const QList<QPair<unsigned long long, unsigned long long>> before = added_;
    added_.clear();
    int next = 0;
    for (TLSubDocIONode* port : sub->subDocNodes()) {
        if (port->ioType() != TLSubDocIONode::Input || !port->isPublished())
            continue;
        TLFeatureType* featureType = exposedPortFeatureType(port);
        // A port that already has the attribute is not recorded, so undo leaves that attribute
        // alone.
        if (!featureType || featureType->attribute(definition_.name))
            continue;
        // On redo the attribute returns under the id it had, where the same port receives it.
        TLObjectID id = TLObject::INVALID_ID;
        // The records are matched in visiting order. With (5, 90) and (8, 91) recorded, ports 5
        // and 8 get ids 90 and 91 back; a port 6 met between them gets a new id and uses up no
        // record.
        if (redo && next < before.size() && before[next].first == port->id())
            id = before[next++].second;
        TLAttribute* attribute = featureType->addAttribute(definition_, false, -1, id);
        if (!listAttribute)
            attribute->setValue(GlobalParameterMgr::getParameterReference(parameterName_));
        added_.append({port->id(), attribute->id()});
    }
}

void AttributeAddExposedOperation::undoOperation(TLSubDoc* sub)
{
    // The attributes go before the parameter: their values refer to it and would keep it from
    // counting as unreferenced below.
    for (const auto& [portId, attributeId] : std::as_const(added_)) {
        auto* port = dynamic_cast<TLSubDocIONode*>(sub->objectWithID(portId));
        TLFeatureType* featureType = port ? exposedPortFeatureType(port) : nullptr;
        if (!featureType)
            continue;
        for (TLAttribute* attribute : featureType->attributes())
            if (attribute->id() == attributeId) {
                featureType->removeAttribute(attribute);
                // Leaving right after the removal means that the list is not walked any further
                // once it has changed.
                break;
            }
    }
    // Only the parameter this step made goes, and only while nothing else refers to it.
    if (!parameterName_.isEmpty())
        if (GlobalParameterMgr* globals = sub->globalParameterManager())
            if (globals->getUnreferencedParameters().contains(parameterName_))
                globals->deleteParameter(parameterName_);
}
