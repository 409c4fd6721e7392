// The dialog that shows a generated form for trying it out or filling it in before a run: a query
// dialog over the form, titled with the workspace it belongs to. Widgets placed into its view beside
// the fields (injectWidget) take part in scripted answers: a "values" entry whose name is no parameter
// of the form sets the text of the dialog's child widget of that object name (a combo box's entry of
// that text, ignoring case; typed when there is none and it is editable), and the record of the dialog
// holds those widgets' texts beside the form's values.
#pragma once

#include "prompter/qzyvquerydialog.h"

#include <QString>

namespace ui::param::model {
class Form;
}

class QZYVGuiBuilderTestDlg : public QZYVQueryDialog
{
    Q_OBJECT
public:
    // takeForm: the dialog owns the form. workspacePath: the workspace file the form is for (empty for
    // an unsaved one); it is the dialog's window file path.
    QZYVGuiBuilderTestDlg(ui::param::model::Form* form, bool takeForm, const QString& workspacePath,
                          QWidget* parent = nullptr);
    ~QZYVGuiBuilderTestDlg() override;

    QString workspacePath() const { return windowFilePath(); }
    void applyScriptedValues(const QVariantMap& values) override;
    QVariantMap recordedValues() const override;
};
