// A generated form: the parameters of a form definition (read from definition lines or given as
// a definition) with their current values, the conditions between them, defaults and the user
// parameters created while it was shown.
#pragma once

#include "defform.h"
#include "formbuilder.h"
#include "iuicontext.h"
#include "modelparameter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ui::param::model {

class ToolTip;

class Form : public QObject
{
    Q_OBJECT
public:
    // The value a parameter reports while another parameter has switched it off.
    static const QString kInactiveValue;

    explicit Form(QObject* parent = nullptr);
    // From definition lines; lines that cannot be read are listed by readErrors().
    Form(const QStringList& lines, const ui::param::def::IUIContext* context, QObject* parent);
    Form(const ui::param::def::Form& definition, const ui::param::def::IUIContext* context, QObject* parent);
    ~Form() override;

    // The form definition the parameters come from (title and parameter tree).
    const ui::param::def::Form& definition() const { return definition_; }
    const std::optional<QString>& title() const { return definition_.title(); }
    void setTitle(const std::optional<QString>& title) { definition_.setTitle(title); }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    const ui::param::def::IUIContext* context() const { return context_; }
    void setContext(const ui::param::def::IUIContext* context) { context_ = context; }
    const QString& localisationContext() const { return localisationContext_; }
    void setLocalisationContext(const QString& context) { localisationContext_ = context; }
    // The help a dialog over the form offers: (help context, caption) pairs, ("_", "_") a separator.
    // Empty: the context's help context serves.
    using HelpEntries = QList<std::pair<QString, QString>>;
    const HelpEntries& helpContexts() const { return helpContexts_; }
    void setHelpContexts(const HelpEntries& entries) { helpContexts_ = entries; }
    const QString& defaultsContext() const { return defaultsContext_; }
    void setDefaultsContext(const QString& context) { defaultsContext_ = context; }

    // Problems met while reading definition lines, each naming the line.
    QList<ui::param::def::guitype::FormBuilder::ReadError> readErrorList() const { return readErrors_; }
    QStringList readErrors() const;

    // The parameter of that name, or null. includeCreated also looks among the user parameters
    // created from within the form.
    Parameter* parameterByName(const QString& name, bool includeCreated = false) const;
    // Every parameter in walk order (a group before its members).
    QList<Parameter*> parameters() const;
    QStringList parameterNames() const;
    QStringList rootParameterNames() const;
    bool hasVisibleParameters() const;

    // Values of the parameters that hold one, by name. keepInactive false: a parameter switched
    // off by another reports kInactiveValue instead of its value.
    QHash<QString, QString> toDict(bool keepInactive) const;
    // The same as a list of name, value, name, value… in form order.
    QStringList toStringList(bool keepInactive) const;
    // Sets the values of the named parameters that the form has; other names are ignored.
    void setValues(const QHash<QString, QString>& values);
    // Changes a parameter's default value (and its value when it still held the old default).
    void setDefaultValue(const QString& name, const QString& value);
    // A value the form gives a macro that its definitions name but no parameter of the form holds (a
    // reader-value choice's dataset, for instance); `replace` false keeps a value given before.
    void setDefaultMacroValue(const QString& macro, const QString& value, bool replace);
    const QHash<QString, QString>& defaultMacroValues() const { return defaultMacros_; }

    // Adds a definition into a group (empty: the top level) before position (-1: at the end).
    // notify: emit formChanged. False when the name is taken or the group is unknown.
    bool insertParameter(const QString& group, int position, const ui::param::def::Parameter& parameter, bool notify);
    bool removeParameter(const QString& name);
    // The group holding the parameter (empty at the top level) and the parameter before it
    // (empty when first); false when the form has no such parameter.
    bool parameterGroupLocation(const QString& name, QString& group, QString& preceding) const;
    QString groupContainingParameter(const QString& name) const;

    // Hold change notifications until the matching endBatchUpdate.
    void beginBatchUpdate();
    void endBatchUpdate();

    // Refreshes choices drawn from attributes and user parameters through the context (the
    // form's own context when null). Attribute choices list the attributes arriving at the inputs,
    // then those that the data caches upstream hold beyond them.
    void updateUserParametersOrAttributesFromQuery(const ui::param::def::IUIContext* context);

    // User parameters created from within the form.
    const ui::param::def::Form& createdUserParameters() const { return created_; }
    void addCreatedUserParameter(const ui::param::def::Parameter& parameter) { created_.append(parameter); }

    // The form's values as a tooltip: a table of the shown parameters that hold a value (caption and
    // value, a password masked), after `text` (plain, escaped) when it is not empty. A generator in
    // `tips` shows its parameter instead of the parameter's own. Empty when nothing is shown and
    // `text` is empty.
    QString toolTip(const QString& text, const QHash<QString, ToolTip*>& tips) const;

    // Names of the password parameters: their values must not be remembered or shown in clear.
    QSet<QString> secretParameterNames() const;

    // Whether every shown, enabled parameter has a valid value.
    bool isValid() const;

    // The command lines that run a workspace with the form's values: the program and path, then
    // one "--NAME value" line per value parameter other than excluded; the values of the form's
    // secret parameters (secretParameterNames) and of the names in masked are shown as "********";
    // continuation lines are indented by indent; quote: values are quoted where a shell would split them.
    static QStringList commandLinesForForm(const Form& form, const QString& excluded, const QString& path,
                                           const QSet<QString>& masked, const QString& indent, bool quote);

signals:
    void parameterValueChanged(const QString& name, const QString& value);
    void formChanged();

private:
    friend class Parameter;
    class Environment;

    HelpEntries helpContexts_;

    void rebuild();
    void notifyValueChanged(const QString& name, const QString& value);
    ui::param::def::ParamVisibilityState evaluateVisibility(const Parameter& parameter) const;
    bool enabledByGroups(const Parameter& parameter) const;

    ui::param::def::Form definition_;
    ui::param::def::Form created_;
    QHash<QString, ui::param::def::guitype::Type> types_;
    std::vector<std::unique_ptr<Parameter>> parameters_; // walk order
    QHash<QString, Parameter*> byName_;
    QHash<QString, QString> groupOf_;
    const ui::param::def::IUIContext* context_ = nullptr;
    QString name_;
    QString localisationContext_;
    QString defaultsContext_;
    QList<ui::param::def::guitype::FormBuilder::ReadError> readErrors_;
    QHash<QString, QString> defaultMacros_;
    int batchDepth_ = 0;
    bool batchChanged_ = false;
    mutable QSet<QString> evaluating_;
};

} // namespace ui::param::model
