// The result types of the automation interface (ITrellanAPI): every call answers either its value or a
// status that says why it failed; nothing is thrown.
#pragma once

#include "toolkit/dllfunction.h"
#include "toolkit/expected.h"
#include "toolkit/ustring.h"
#include "toolkit/ustringarray.h"

#include <cstdint>
#include <vector>

namespace tlapi {

enum class ErrorCode : std::int32_t {
    NoCurrentDocument = 0,
    NoCurrentCanvas = 1,
    DocumentNotFound = 2,
    CanvasNotFound = 3,
    DocumentMissing = 4,
    // An empty callback handed to a subscription.
    EmptyCallback = 5,
    ParameterNotFound = 7,
    NotAvailable = 9,
    UnhandledException = 10,
};

struct Status
{
    ErrorCode code = ErrorCode::UnhandledException;
    vxk::UString message;
};

// Where a new transformer goes relative to the objects it is inserted for (the layout's placements).
enum class Placement : int {
    None = 0,
    Left = 1,
    Right = 2,
    Above = 3,
    Below = 4,
};

template <typename T>
using Result = vxk::dll::expected<T, Status>;
using VoidResult = vxk::dll::expected<void, Status>;
using IdList = std::vector<unsigned long long>;
using Disconnect = vxk::dll::function<void()>;

inline vxk::dll::unexpected<Status> failure(ErrorCode code, vxk::UString message = {})
{
    return vxk::dll::unexpected<Status>(Status{code, std::move(message)});
}

} // namespace tlapi
