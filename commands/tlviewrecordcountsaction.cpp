#include "commands/tlviewrecordcountsaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlrunmodeparameters.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

TLViewRecordCountsAction::TLViewRecordCountsAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/feature_type_count_enable.svg"), tr("Enable Record &Counting"),
                                QStringLiteral("ViewFeatureCounts"), parent),
      IAddToToolBarAction(false)
{
    setToolTip(tr("Enable Record Counting"));
    setStatusTip(tr("Toggle display of record counts on each connection after translation"));
    setIconText(tr("Counts"));
}

void TLViewRecordCountsAction::updateState()
{
    const TLSuperDoc* doc = tlcommand::activeDocument();
    if (doc && doc->mainDocument())
        setVisible(tlrunmode::workspaceParamValue(QStringLiteral("ENABLE_DATA_CACHING")) == QLatin1String("No"));
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    setEnabled(!(window && window->isTranslating()));
    setCheckedSilently(doc && doc->isFeatureCountsEnabled());
}

void TLViewRecordCountsAction::onToggled(bool checked)
{
    const TLSuperDoc* doc = tlcommand::activeDocument();
    if (!doc || !doc->mainDocument())
        return;
    tlrunmode::setMainDocParameterValue(QStringLiteral("ENABLE_FEATURE_COUNTING"),
                                        checked ? QStringLiteral("Yes") : QStringLiteral("No"));
}

#include "moc_tlviewrecordcountsaction.cpp"
