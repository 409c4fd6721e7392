// "Underline" on annotation text.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLGraphicsTextItem;

class TLGraphicTextUnderlineAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLGraphicTextUnderlineAction(TLGraphicsTextItem* item, QObject* parent);

    void onToggled(bool checked) override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
