// A port row's banner of the port list: the port's display text on the "banner_xformfeat_t" strip, with
// the port's state icon at the side of its kind (left for an input port, right for an output port).
#pragma once

#include "zqxbannerbase.h"

namespace ui::xform::def {
class BasePort;
}

class QLabel;
class ZqxPortMgrWidget;

class ZqxPortConfigurationPort : public ZqxBannerBase
{
    Q_OBJECT

public:
    ZqxPortConfigurationPort(QWidget* parent, ZqxPortMgrWidget& manager, bool isInput, ui::xform::def::BasePort& port);

    ui::xform::def::BasePort& port() const { return port_; }
    bool isInput() const { return isInputFlag_; }
    // Shows the state icon: an optional input port's is hollow.
    void updateIcon(bool optional);
    bool showsOptional() const { return optional_; }
    // The theme image the icon shows.
    QString iconName() const;
    QLabel* iconLabel() const { return iconLabel_; }

private:
    QLabel* iconLabel_;
    bool isInputFlag_;
    ui::xform::def::BasePort& port_;
    bool optional_ = false;
};
