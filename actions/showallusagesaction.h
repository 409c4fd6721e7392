// "Always Show References": lists the places that use every global parameter under it in the
// navigator (checked) or only those asked for one by one.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class ShowAllUsagesAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit ShowAllUsagesAction(QObject* parent);

    void onToggled(bool checked) override;
};
