// "Increase Font Size" / "Decrease Font Size": one point up or down, within 1 to 499 points.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextFontSizeChangeAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextFontSizeChangeAction(TLGraphicsTextItem* item, bool increase, QObject* parent);

    void onTriggered() override;

private:
    TLGraphicsTextItem* item_;
    bool increase_;
};
