// The failure of loading a document for comparison: the message the comparison shows.
#pragma once

#include "toolkit/throwable.h"

namespace zqwutil {

class DocumentException : public vxk::Exception
{
public:
    using vxk::Exception::Exception;
};

} // namespace zqwutil
