#include "zqxportconfigurationport.h"

#include <xformdef/inputport.h>

ZqxPortConfigurationPort::ZqxPortConfigurationPort(ZqxPortMgrWidget*, QWidget* parent, bool isInput,
                                                   ui::xform::def::BasePort& port)
    : ZqxBannerBase(parent),
      port_(port),
      isInput_(isInput)
{
    setObjectName(isInput ? QStringLiteral("InputPortBanner") : QStringLiteral("OutputPortBanner"));
    setText(port.displayText());
    if (const auto* input = dynamic_cast<const ui::xform::def::InputPort*>(&port))
        updateIcon(input->optional());
}

void ZqxPortConfigurationPort::updateIcon(bool optional)
{
    optional_ = optional;
    suffix_ = optional ? tr(" (optional)") : QString();
    refreshText();
}

#include "moc_zqxportconfigurationport.cpp"
