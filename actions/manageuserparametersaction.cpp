#include "actions/manageuserparametersaction.h"

#include "log/zyvnotbuilt.h"
#include "navigator/tlsuperdocview.h"

ManageUserParametersAction::ManageUserParametersAction(TLSuperDocView* view, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/add_parameter.svg"), tr("Manage &User Parameters..."),
                                  QStringLiteral("ManageUserParameter"), parent)
{
    Q_UNUSED(view);
    ZYV_NOT_BUILT("ManageUserParametersAction: the user-parameter manager dialog");
    setToolTip(tr("Manage User Parameters"));
    setStatusTip(tr("Add, edit and arrange the workspace's user parameters"));
    updateState();
}

void ManageUserParametersAction::updateState()
{
    setEnabled(false);
}

void ManageUserParametersAction::onTriggered()
{
    // Disabled: there is no manager to open.
}

#include "moc_manageuserparametersaction.cpp"
