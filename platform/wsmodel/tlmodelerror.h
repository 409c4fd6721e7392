// The exception the workspace model throws when asked to work on objects, documents or parameters
// that do not exist, or to make a change its invariants forbid. The model is left unchanged.
#pragma once

#include "toolkit/throwable.h"

#include <QtCore/QString>

class TLModelError : public vxk::Exception
{
public:
    explicit TLModelError(const QString& message);
};
