// "Select All" of annotation text.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextSelectAllAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextSelectAllAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;

private:
    TLGraphicsTextItem* item_;
};
