/*
 * Shows a form with a name, a prompt and a local value, filled from an existing parameter, and
 * builds a new definition from what the user leaves in it. The view is made first and handed to
 * the base dialog, which the other methods then ask for the form. accept() closes the dialog only
 * if the shared name check agrees, and createdParam() reads the current field values each time it
 * is called.
 */
#include "document/qzyvdeploymentparametercreatordialog.h"

#include "params/formbuilder.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/qzyvuserparamdefinitiondlg.h"
#include "wsmodel/globalparametermgr.h"


namespace {

// Each name is used in a directive line and again as a lookup key. The lookups dereference their
// result at once, so every field read below must exist in the form.
constexpr auto kDeploymentNameField = "DEPLOYMENT_PARAMETER_NAME";
constexpr auto kDeploymentPromptField = "DEPLOYMENT_PARAMETER_PROMPT";
constexpr auto kDeploymentValueField = "DEPLOYMENT_PARAMETER_VALUE";

// A free function because its result is the base class's constructor argument, needed before any
// member of the dialog exists.
QZYVQueryView* makeDeploymentView(const ui::param::def::Parameter& parameter, bool nameFixed)
{
    const QStringList lines{
        QStringLiteral("GUI TITLE Create Deployment Parameter"),
        QStringLiteral("GUI LITERAL TEXT %1 Name:").arg(QLatin1String(kDeploymentNameField)),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Prompt:").arg(QLatin1String(kDeploymentPromptField)),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Local Value:").arg(QLatin1String(kDeploymentValueField)),
    };
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    // A parameter without a default starts with an empty local value, which createdParam() turns
    // back into a parameter with no default set.
    form->setValues({{QLatin1String(kDeploymentNameField), parameter.name()},
                     {QLatin1String(kDeploymentPromptField), parameter.prompt()},
                     {QLatin1String(kDeploymentValueField),
                      parameter.defaultValue() ? parameter.defaultValue()->toString() : QString()}});
    auto* view = new QZYVQueryView(form, nullptr, true, false, false);
    if (nameFixed)
        if (QZYVParameter* name = view->parameterNamed(QLatin1String(kDeploymentNameField)))
            name->setReadOnly(true);
    return view;
}

} // namespace

// The refused names are copied here, so names the manager comes to refuse later are not noticed. A
// null manager gives an empty set.
QZYVDeploymentParameterCreatorDialog::QZYVDeploymentParameterCreatorDialog(const GlobalParameterMgr* manager,
                                                                           const ui::param::def::Parameter& parameter,
                                                                           bool nameFixed, QWidget* parent)
    : QZYVQueryDialog(makeDeploymentView(parameter, nameFixed), parent), original_(parameter),
      invalidNames_(manager ? manager->getInvalidNames() : QSet<QString>()), nameFixed_(nameFixed)
{
    setObjectName(QStringLiteral("DeploymentParameterCreatorDialog"));
    setWindowTitle(tr("Create Deployment Parameter"));
}

QZYVDeploymentParameterCreatorDialog::~QZYVDeploymentParameterCreatorDialog() = default;

QString QZYVDeploymentParameterCreatorDialog::nameProblem() const
{
    // The user cannot edit a fixed name, so it is accepted unchecked, even if it is among
    // invalidNames_.
    if (nameFixed_)
        return QString();
    return QZYVUserParamDefinitionDlg::nameProblem(
        view()->form()->parameterByName(QLatin1String(kDeploymentNameField))->value(), invalidNames_);
}

void QZYVDeploymentParameterCreatorDialog::accept()
{
    if (QZYVUserParamDefinitionDlg::acceptableOrShown(this, nameProblem()))
        QZYVQueryDialog::accept();
}

ui::param::def::Parameter QZYVDeploymentParameterCreatorDialog::createdParam() const
{
    const ui::param::model::Form* form = view()->form();
    auto value = [form](const char* field) { return form->parameterByName(QLatin1String(field))->value(); };
    const QString name = value(kDeploymentNameField);
    // An empty prompt falls back to the name: the name HOST with no prompt gives the prompt HOST.
    const QString prompt = value(kDeploymentPromptField).isEmpty() ? name : value(kDeploymentPromptField);
    // The result is an optional text parameter whatever kind of parameter the dialog was opened
    // with; only that one's name, prompt and default went into the form.
    const ui::param::def::guitype::Type type(QStringLiteral("TEXT"), {QStringLiteral("OPTIONAL")}, name, QString(),
                                             prompt, true);
    ui::param::def::Parameter result = ui::param::def::guitype::FormBuilder::parameterFromType(type);
    // With an empty local value no default is set at all, rather than an empty string.
    if (!value(kDeploymentValueField).isEmpty())
        result.setDefaultValue(QVariant(value(kDeploymentValueField)));
    return result;
}

#include "moc_qzyvdeploymentparametercreatordialog.cpp"
