// The header row's banner of the port list: the transformer's name.
#pragma once

#include "zqxbannerbase.h"

class ZqxPortConfigurationHeader : public ZqxBannerBase
{
    Q_OBJECT

public:
    explicit ZqxPortConfigurationHeader(QWidget* parent = nullptr);
};
