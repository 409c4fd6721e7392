// The UI context of the definition editor's forms: the user parameters are the parameters of the
// version being edited (the GUI builder's form), the input ports those of the port list.
#pragma once

#include <params/defform.h>
#include <params/iuicontext.h>

class ZqxGuiBuilderContext : public ui::param::def::IUIContext
{
public:
    ZqxGuiBuilderContext() = default;

    void setForm(const ui::param::def::Form* form) { form_ = form; }

    bool promptParameterCreation(QWidget*, ui::param::def::Parameter&, const QList<QString>&) const override
    {
        return false;
    }
    QStringList getInputPorts() const override;
    const ui::param::def::Form* getUserParameters() const override { return form_ ? form_ : &empty_; }
    QStringList getDeploymentParameters() const override { return {}; }
    unsigned getSupportedValueTypes() const override;
    unsigned getSupportedValueTypes(const QString& parameter) const override;
    bool isTransformer() const override { return true; }
    QString transformerName() const override;
    QString filename() const override;

private:
    const ui::param::def::Form* form_ = nullptr;
    ui::param::def::Form empty_;
};
