/*
 * Frees a change record with the nested lists it still holds; the schema is left alone.
 */
#include "prompter/featuretypepropsinfo.h"

FeatureTypePropsInfo::~FeatureTypePropsInfo()
{
    delete generalInfo;
    if (userAttrInfo) {
        qDeleteAll(userAttrInfo->attrsToAdd);
        qDeleteAll(userAttrInfo->attrsToChange);
        qDeleteAll(userAttrInfo->exposedChanges);
        // The attrInfos records go with this delete, through the class's own destructor.
        delete userAttrInfo;
    }
    if (formatAttrInfo) {
        qDeleteAll(formatAttrInfo->attrsToAdd);
        delete formatAttrInfo;
    }
    if (parmsInfo) {
        qDeleteAll(*parmsInfo);
        delete parmsInfo;
    }
    delete createdParameters;
}
