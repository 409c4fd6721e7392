// "Bold" on annotation text: the selection, or what is typed next, bold or not.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLGraphicsTextItem;

class TLGraphicTextBoldAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLGraphicTextBoldAction(TLGraphicsTextItem* item, QObject* parent);

    void onToggled(bool checked) override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
