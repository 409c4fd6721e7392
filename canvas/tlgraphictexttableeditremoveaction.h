// "Remove Row" / "Remove Column": the selected rows or columns of a table, else the cursor's.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextTableEditRemoveAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextTableEditRemoveAction(TLGraphicsTextItem* item, bool row, QObject* parent);

    void onTriggered() override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
    bool row_;
};
