// Run > Run Python Startup/Shutdown Scripts: whether runs execute the workspace's start-up and shutdown scripts.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLRunPythonScriptsEnabled : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLRunPythonScriptsEnabled(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
