// Help > About: a modal box over the main window naming the program and its version.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLHelpAboutZYVTrellanAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLHelpAboutZYVTrellanAction(QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
