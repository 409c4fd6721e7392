#include "document/tlparameterdefinitionsource.h"

#include "wsmodel/tlparameterowner.h"

TLParameterDefinitionSource* TLParameterDefinitionSource::of(TLParameterOwner* owner)
{
    return dynamic_cast<TLParameterDefinitionSource*>(owner);
}
