/*
 * Builds a one-question form from the global parameters, shows it in a query dialog and writes the
 * chosen name into a string the caller supplied. The form is made by a static method before the
 * base class is constructed, so that method cannot use any member of the dialog. Each change in
 * the view leads to updateValidity(), and accept() tests the value once more before writing it.
 * The caller's string must outlive the dialog, which keeps its address.
 */
#include "actions/selectfromparameterlistdialog.h"

#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/naturalsort.h"
#include "wsmodel/globalparametermgr.h"

#include <QPushButton>

namespace {

using ui::param::def::ChoiceElement;
using ui::param::def::ChoiceSettings;
using ui::param::def::GroupSettings;

ChoiceElement selectParameterSeparator()
{
    return ui::param::def::makeChoiceElement(QString::fromLatin1(ui::param::def::kSeparatorChoice));
}

// A group is a choice only when it carries a value of its own.
bool selectParameterGroupIsValued(const GroupSettings& group)
{
    // A radio group counts whatever its style; otherwise Plain and Collapsible are ruled out and
    // every other style counts.
    return group.isRadioParameter() || (group.style() != ui::param::def::GroupStyle::Plain
                                        && group.style() != ui::param::def::GroupStyle::Collapsible);
}

} // namespace

SelectFromParameterListDialog::SelectFromParameterListDialog(QList<GlobalParameterKind> kinds, const QString& title,
                                                             const QString& prompt, const QString& helpContext,
                                                             const GlobalParameterMgr& manager, QString& result,
                                                             QWidget* parent)
    : QZYVQueryDialog(new QZYVQueryView(createParameterSelectionQuery(kinds, title, prompt, manager), nullptr, true,
                                        false, false),
                      parent),
      result_(&result)
{
    setObjectName(QStringLiteral("SelectFromParameterListDialog"));
    view()->fitToContents = true;
    if (!helpContext.isEmpty())
        setHelpContext(helpContext);
    connect(view(), &QZYVQueryView::parameterChanged, this, [this](const QString&, const QString&) { updateValidity(); });
    // While the base class was being constructed a virtual call could not reach this override, so
    // the check is run here. With the empty start value it leaves OK off.
    updateValidity();
}

SelectFromParameterListDialog::~SelectFromParameterListDialog() = default;

ui::param::model::Form* SelectFromParameterListDialog::createParameterSelectionQuery(QList<GlobalParameterKind> kinds,
                                                                                     const QString& title,
                                                                                     const QString& prompt,
                                                                                     const GlobalParameterMgr& manager)
{
    // The list opens with a separator, and the first two sections add one after themselves only
    // when they listed something. Deployment parameters b10 and b2, user parameter U and server
    // parameter S give: separator, b2, b10, separator, U, separator, S. Nothing follows the server
    // section.
    QList<ChoiceElement> choices{selectParameterSeparator()};
    if (kinds.contains(kDeploymentParameter)) {
        QStringList names = manager.getParameters(kDeploymentParameter);
        ui::core::naturalSortStringList(names);
        for (const QString& name : std::as_const(names))
            choices.append(ui::param::def::makeChoiceElement(name, name, QZYVParameter::iconPath(4)));
        if (!names.isEmpty())
            choices.append(selectParameterSeparator());
    }
    if (kinds.contains(kUserParameter)) {
        // Tells whether the walk added an entry. A form holding just messages and unvalued groups
        // must not add a second separator right after the previous one.
        bool listed = false;
        if (const ui::param::model::Form* users = manager.getQuery(kUserParameter))
            ui::param::def::walkParameters(users->definition().parameters(), [&](const ui::param::def::Parameter& p) {
                if (p.holds<ui::param::def::MessageSettings>())
                    return;
                // The return leaves the callback for this one parameter and does not end the walk,
                // so later parameters are still listed.
                if (const auto* group = p.settingsAs<GroupSettings>(); group && !selectParameterGroupIsValued(*group))
                    return;
                choices.append(ui::param::def::makeChoiceElement(p.name(), p.name(), QZYVParameter::iconPath(3)));
                listed = true;
            });
        if (listed)
            choices.append(selectParameterSeparator());
    }
    if (kinds.contains(kServerParameter))
        for (const QString& name : manager.getParameters(kServerParameter))
            choices.append(ui::param::def::makeChoiceElement(name, name, QZYVParameter::iconPath(6)));

    ui::param::def::Parameter select(QLatin1String(kSelectParameterFormName), ui::param::def::DropdownSettings::makeDefault(),
                                     prompt);
    ChoiceSettings settings;
    settings.choices = choices;
    select.setChoiceSettings(settings);
    // The parameter is declared optional and starts empty; the demand for a real choice is made by
    // updateValidity() and accept() instead.
    select.setRequired(false);
    select.setDefaultValue(QVariant(QString()));
    ui::param::def::Form definition;
    definition.setTitle(title);
    definition.append(select);
    auto* form = new ui::param::model::Form(definition, nullptr, nullptr);
    form->setValues({{QLatin1String(kSelectParameterFormName), QString()}});
    return form;
}

// A form without the selection parameter gives an empty list.
QStringList SelectFromParameterListDialog::choiceValues(const ui::param::model::Form& form)
{
    QStringList values;
    if (const ui::param::def::Parameter* p = form.definition().findParameterDefinition(QLatin1String(kSelectParameterFormName)))
        for (const ChoiceElement& element : p->choiceSettings().value_or(ChoiceSettings()).choiceList())
            values.append(element.value());
    return values;
}

// A missing parameter reads as an empty string, which both callers treat as no choice.
QString SelectFromParameterListDialog::selected() const
{
    const ui::param::model::Parameter* p = view()->form()->parameterByName(QLatin1String(kSelectParameterFormName));
    return p ? p->value() : QString();
}

void SelectFromParameterListDialog::updateValidity()
{
    // The base decides first and the test below can switch OK off but not on. In the other order
    // the base could enable OK again for a separator.
    QZYVQueryDialog::updateValidity();
    const QString value = selected();
    if (value.isEmpty() || value == QLatin1String(ui::param::def::kSeparatorChoice))
        okButton()->setEnabled(false);
}

void SelectFromParameterListDialog::accept()
{
    // Tested again because this slot can be called without the OK button. A refusal returns before
    // the base accept(), so the dialog stays open and the caller's string keeps its old value.
    const QString value = selected();
    // Neither the empty start value nor a separator names a parameter: "$()" and "$(-----)" are no links.
    if (value.isEmpty() || value == QLatin1String(ui::param::def::kSeparatorChoice))
        return;
    *result_ = value;
    QZYVQueryDialog::accept();
}

#include "moc_selectfromparameterlistdialog.cpp"
