// Developer switch: the assistant chat signs in with a dummy callback while checked (handed to the main
// window, which keeps it for a chat made later). Starts unchecked.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TESTENV_TLToolsDummyAuthAIChatAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsDummyAuthAIChatAction(QObject* parent);

public Q_SLOTS:
    void onToggled(bool checked) override;
};
