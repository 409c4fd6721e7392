// The assistant chat's switch (toolbar and shortcut): shown only to an account allowed to use the
// assistant, checked while the chat's dock is open; switching it opens or closes the dock.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLViewShowAIChatAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLViewShowAIChatAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
