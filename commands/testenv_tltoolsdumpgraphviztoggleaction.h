// Utilities > Dump AutoOrganize GraphViz File only (developer test setting only): while on, Auto-Organize
// writes its Graphviz input beside the workspace instead of laying anything out. The switch is kept in
// the settings ("TESTENV_TLDumpGraphVizOnly").
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TESTENV_TLToolsDumpGraphVizToggleAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsDumpGraphVizToggleAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
};
