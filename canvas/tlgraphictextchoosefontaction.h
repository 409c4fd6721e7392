// "Choose Font...": the font dialog on the cursor's font.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextChooseFontAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextChooseFontAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;

private:
    TLGraphicsTextItem* item_;
};
