// "Create Deployment Parameter...": asks for a name and a value and creates that deployment parameter on
// the connected ZYV Corvix server; the server manager then offers it, and the workspace gets it. Made from
// a parameter (a user parameter, or a deployment parameter the server is missing), the dialog starts with
// that parameter's name and value; a deployment parameter keeps its name. With the public flag (set for a
// parameter something in the workspace uses) the action does not add the new parameter itself but asks
// for the uses to be replaced by it (replaceRequested), so that adding and replacing are one step.
// The action belongs to the main window, so that it outlives the menu it was shown in.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class GlobalParameterMgr;
class QMenu;
class QZYVQueryDialog;

namespace ui::param::model {
class Parameter;
}

class QZYVDeploymentParameterCreatorAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // A new parameter of the manager's document.
    QZYVDeploymentParameterCreatorAction(GlobalParameterMgr* manager, QObject* parent);
    // From a parameter of the manager's document (its user or deployment parameters).
    QZYVDeploymentParameterCreatorAction(GlobalParameterMgr* manager, const ui::param::model::Parameter* parameter,
                                         QObject* parent);

    // One for a context menu: it belongs to the application's main window (the menu when there is none)
    // and goes when the menu goes.
    static QZYVDeploymentParameterCreatorAction* forMenu(GlobalParameterMgr* manager,
                                                          const ui::param::model::Parameter* parameter, QMenu* menu);

    void setPublic(bool isPublic) { public_ = isPublic; }
    bool isPublic() const { return public_; }

    // The name the dialog proposes: the parameter's own for a deployment parameter, else the first of
    // NAME, NAME_2, NAME_3, ... that no parameter of the workspace holds.
    QString proposedName() const;

    // Enabled while the user may create deployment parameters and the current canvas is not read-only.
    void updateState() override;
    void onTriggered() override;

Q_SIGNALS:
    // The deployment parameter `name` exists on the server now; the uses of the parameter the action was
    // made from are to become uses of it (only with the public flag).
    void replaceRequested(const QString& name);

private:
    bool create(const QString& name, const QString& value);

    GlobalParameterMgr* manager_;
    QString name_;
    QString value_;
    bool fromDeploymentParameter_ = false;
    bool public_ = false;
};
