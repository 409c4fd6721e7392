// A step on one document that changes neither what the caches were made from nor the attributes that
// flow through the network: layout, view state, names, breakpoints, user parameters and the like. A
// step whose change reaches either overrides the answer.
#pragma once

#include "wsmodel/tldocoperation.h"

template <class T>
class TLLocalDocOperation : public TLDocOperation<T>
{
public:
    using TLDocOperation<T>::TLDocOperation;

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }
};
