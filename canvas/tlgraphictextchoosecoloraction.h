// "Set Text Color...": the colour dialog on the cursor's text colour.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextChooseColorAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextChooseColorAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;

private:
    TLGraphicsTextItem* item_;
};
