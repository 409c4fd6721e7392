// Help > Package SDK...: the page on making packages, on the documentation site.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class HelpPackagesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit HelpPackagesAction(QObject* parent);
    void onTriggered() override;
};
