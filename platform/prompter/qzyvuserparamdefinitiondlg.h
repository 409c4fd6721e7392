// Defines a user parameter, a new one or one being edited: its name (checked against the names that
// are taken), prompt, type, default value and whether a value is required. Accepted, getDefinition()
// gives the definition. The box says which it does: "Add User Parameter" or "Edit User Parameter".
#pragma once

#include "params/defparameter.h"
#include "prompter/qzyvquerydialog.h"

#include <QSet>

namespace ui::param::def {
class IUIContext;
}

class QZYVUserParamDefinitionDlg : public QZYVQueryDialog
{
    Q_OBJECT
public:
    enum class Purpose { Add, Edit };
    QZYVUserParamDefinitionDlg(QWidget* parent, const ui::param::def::Parameter& parameter,
                               const QSet<QString>& invalidNames, const ui::param::def::IUIContext& context,
                               Purpose purpose = Purpose::Add);

    // The parameter as defined in the dialog.
    ui::param::def::Parameter getDefinition() const;
    // The type words the dialog offers, by the text it shows.
    static QList<QPair<QString, QString>> typeChoices();

    void accept() override;

    // Why a name cannot name a new parameter (not letters, digits and '_', a leading digit, or taken);
    // empty when it can.
    static QString nameProblem(const QString& name, const QSet<QString>& invalidNames);
    // Shows the problem above a dialog's buttons; false (dialog kept open) when there is one.
    static bool acceptableOrShown(QDialog* dialog, const QString& problem);

private:
    QString nameProblem() const;

    ui::param::def::Parameter original_;
    QSet<QString> invalidNames_;
};
