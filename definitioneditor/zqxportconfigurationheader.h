// The header row's banner of the port list: the transformer's name on the "banner_xformer_t" strip.
#pragma once

#include "zqxbannerbase.h"

class ZqxPortConfigurationHeader : public ZqxBannerBase
{
    Q_OBJECT

public:
    explicit ZqxPortConfigurationHeader(QWidget* parent = nullptr);
};
