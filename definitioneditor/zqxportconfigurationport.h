// A port row's banner of the port list: the port's display text, its kind and, for an input port,
// whether it is optional.
#pragma once

#include "zqxbannerbase.h"

namespace ui::xform::def {
class BasePort;
}

class ZqxPortMgrWidget;

class ZqxPortConfigurationPort : public ZqxBannerBase
{
    Q_OBJECT

public:
    ZqxPortConfigurationPort(ZqxPortMgrWidget* manager, QWidget* parent, bool isInput, ui::xform::def::BasePort& port);

    ui::xform::def::BasePort& port() const { return port_; }
    bool isInput() const { return isInput_; }
    // Shows the optional-port state.
    void updateIcon(bool optional);
    bool showsOptional() const { return optional_; }

private:
    ui::xform::def::BasePort& port_;
    bool isInput_;
    bool optional_ = false;
};
