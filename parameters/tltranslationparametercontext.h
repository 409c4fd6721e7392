// The context of the form that asks for a run's parameter values: the user parameters of the main
// document and, under keys of their own, parameters of other owners (readers, writers) shown in the
// same form. Each shown parameter is an entry; addParm gives its key in the form.
#pragma once

#include "params/iuicontext.h"

#include <QSet>
#include <QString>

#include <vector>

class GlobalParameterMgr;
class TLParameterOwner;

class TLTranslationParameterContext : public ui::param::def::IUIContext
{
public:
    struct EditTranslationParameter
    {
        TLParameterOwner* owner = nullptr;
        QString name;
        QString macroName; // the key in the form, set by addParm
        bool supportsLocalization = true;
        QSet<QString> furtherNames; // names nested in it (a table's columns)
    };

    explicit TLTranslationParameterContext(GlobalParameterMgr* manager);

    // Adds the entry and answers its key: a user parameter's own name, else "MAC_" and a number that
    // never repeats in this context (removing entries does not give numbers back). Empty, and nothing
    // added, when an equal entry is there already.
    QString addParm(const EditTranslationParameter& parameter);
    // Removes every entry of that key, keeping the order of the rest.
    void removeParm(const QString& macroName);
    const std::vector<EditTranslationParameter>& parameters() const { return parameters_; }
    GlobalParameterMgr* manager() const { return manager_; }

    bool promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                 const QList<QString>& takenNames) const override;
    const ui::param::def::Form* getUserParameters() const override;
    QStringList getDeploymentParameters() const override;
    unsigned getSupportedValueTypes() const override { return 0xf0001; }
    unsigned getSupportedValueTypes(const QString& parameter) const override;
    QMap<QString, QList<QString>> getFeatureTypeInfo() const override { return {}; }
    QStringList getAttributeList() const override { return {}; }
    QStringList getInputTags() const override { return {}; }
    bool getAttributeList(const QString& name, const ui::param::def::Parameter& definition,
                          QList<zqw::AttributeDef>& out) const override;
    bool supportsLocalization(const QString& name) const override;

private:
    const EditTranslationParameter* entryFor(const QString& name) const;

    std::vector<EditTranslationParameter> parameters_;
    GlobalParameterMgr* manager_ = nullptr;
    int nextMacro_ = 0;
};
