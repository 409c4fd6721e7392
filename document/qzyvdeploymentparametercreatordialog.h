// Creates a deployment parameter: a parameter whose value the server gives at deployment, with a
// local value used until then. The name is checked against the names the document's parameter
// manager refuses; accepted (exec answers 1), createdParam() gives the new definition.
#pragma once

#include "params/defparameter.h"
#include "prompter/qzyvquerydialog.h"

#include <QSet>

class GlobalParameterMgr;

class QZYVDeploymentParameterCreatorDialog : public QZYVQueryDialog
{
    Q_OBJECT
public:
    // `nameFixed`: the parameter keeps the name it came with (the field cannot be edited).
    QZYVDeploymentParameterCreatorDialog(const GlobalParameterMgr* manager, const ui::param::def::Parameter& parameter,
                                         bool nameFixed, QWidget* parent = nullptr);
    ~QZYVDeploymentParameterCreatorDialog() override;

    // The parameter as defined in the dialog: a text parameter of the given name and prompt whose
    // default is the local value.
    ui::param::def::Parameter createdParam() const;

    void accept() override;

private:
    QString nameProblem() const;

    ui::param::def::Parameter original_;
    QSet<QString> invalidNames_;
    bool nameFixed_ = false;
};
