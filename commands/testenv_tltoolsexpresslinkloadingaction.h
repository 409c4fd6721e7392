// Developer switch: the workspace loader joins links with its express algorithm while checked. Starts
// unchecked whatever the loader's switch says; toggling sets it.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TESTENV_TLToolsExpressLinkLoadingAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsExpressLinkLoadingAction(QObject* parent);

public Q_SLOTS:
    void onToggled(bool checked) override;
};
