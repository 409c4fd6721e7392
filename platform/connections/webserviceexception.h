// The failure of a call to a connection store or a web service behind it (a store that cannot be read
// or written, a secret that does not open). Its message names what failed, never a secret.
#pragma once

#include "toolkit/throwable.h"

namespace ui::param::model {

class WebServiceException : public vxk::Exception
{
public:
    using vxk::Exception::Exception;
};

} // namespace ui::param::model
