// The engine's dialog object: the parent the engine's own dialogs are shown over.
#pragma once

#include <QtGui/qwindowdefs.h>

namespace zyv::v1_1 {

class IZYVObjectsDialog
{
public:
    virtual ~IZYVObjectsDialog() = default;

    // Native handle of the window the engine's dialogs are parented to (0: none).
    virtual void setParentWindow(WId window) = 0;
    virtual WId parentWindow() const = 0;
};

} // namespace zyv::v1_1
