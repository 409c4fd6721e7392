// The UI context a transformer's configuration answers by itself: its name, version, input ports, file
// and the value kinds its form may offer. Workspace contexts derive from it and answer the questions
// that need the workspace (user parameters, attributes arriving, caches). Without a workspace it
// creates no user parameters and knows none.
#pragma once

#include "params/iuicontext.h"

class TransformerCfg;

class TransformerModelContext : public ui::param::def::IUIContext
{
public:
    // Value-type flags when nothing else is said: literals and user-parameter references.
    static constexpr unsigned kDefaultValueTypes = 0x5;

    explicit TransformerModelContext(const TransformerCfg* cfg, unsigned valueTypes = kDefaultValueTypes);

    // The configuration the context speaks for; derived contexts answer the live one.
    virtual const TransformerCfg* xformCfg() const { return cfg_; }

    bool promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                 const QList<QString>& takenNames) const override;
    const ui::param::def::Form* getUserParameters() const override { return nullptr; }
    QStringList getDeploymentParameters() const override { return {}; }
    unsigned getSupportedValueTypes() const override { return valueTypes; }
    unsigned getSupportedValueTypes(const QString& parameter) const override;
    QString filename() const override;
    QStringList getInputPorts() const override;
    QStringList getInputTags() const override;
    bool isTransformer() const override { return true; }
    QString transformerName() const override;
    int getVersion() const override;

    // The value kinds the context offers; creators may change it.
    unsigned valueTypes = kDefaultValueTypes;

private:
    const TransformerCfg* cfg_ = nullptr;
};
