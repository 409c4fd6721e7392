// A query dialog with one drop-down listing the workspace's global parameters to choose from: the
// deployment parameters (in natural order), the user parameters (in form order) and the server
// parameters, each section followed by a separator. OK stays unavailable until a parameter is chosen
// (neither the empty start value nor a separator is a choice); the chosen name goes to the caller's
// result on OK.
#pragma once

#include "prompter/qzyvquerydialog.h"
#include "wsmodel/tlparameterdef.h"

#include <QList>
#include <QString>

class GlobalParameterMgr;

namespace ui::param::model {
class Form;
}

class SelectFromParameterListDialog : public QZYVQueryDialog
{
    Q_OBJECT

public:
    static constexpr const char* kSelectParameterFormName = "SELECT_PARAMETER";

    SelectFromParameterListDialog(QList<GlobalParameterKind> kinds, const QString& title, const QString& prompt,
                                  const QString& helpContext, const GlobalParameterMgr& manager, QString& result,
                                  QWidget* parent);
    ~SelectFromParameterListDialog() override;

    // The selection form: its title and the one drop-down "SELECT_PARAMETER" with the choices of the
    // kinds asked for, starting empty. The caller owns it.
    static ui::param::model::Form* createParameterSelectionQuery(QList<GlobalParameterKind> kinds,
                                                                 const QString& title, const QString& prompt,
                                                                 const GlobalParameterMgr& manager);
    // The choice values the form offers, in order (separators included).
    static QStringList choiceValues(const ui::param::model::Form& form);

public Q_SLOTS:
    void accept() override;

protected:
    // OK also stays off while the choice names no parameter (the empty start value, a separator).
    void updateValidity() override;

private:
    QString selected() const;

    QString* result_;
};
