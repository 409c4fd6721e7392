/*
 * Lets the user type a local value for one deployment parameter and stores it as an undoable
 * override. The trigger looks the parameter up, builds a small form around a copy of its
 * definition, and shows it in a modal dialog below a line giving the server's value. That line is
 * rich text, put together by two static helpers that depend on a fixed order: escape, then make
 * non-breaking, then add tags.
 */
#include "actions/deploymentparameterlocaloverrideaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "operations/deploymentparameteroverrideoperation.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/displaytext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

namespace {

constexpr auto kLocalValueDescription = "LocalValueDescription";
constexpr auto kConfigGroup = "ConfigGroup";
const QString kItal = QStringLiteral("<i>%1</i>");
const QString kBold = QStringLiteral("<b>%1</b>");

} // namespace

DeploymentParameterLocalOverrideAction::DeploymentParameterLocalOverrideAction(TLDoc* doc, const QString& name,
                                                                               QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("deployParamOverride"), parent),
      doc_(doc),
      name_(name)
{
    setText(tr("&Set Local Value..."));
    setToolTip(tr("Set a value to use within Trellan instead of what is set on Corvix"));
    setStatusTip(tr("Sets a local override on parameter \"%1\", which will not affect the deployment value "
                    "configured on Corvix")
                     .arg(name));
    updateState();
}

// Works on plain characters and does not recognise tags, so markup has to be added around the
// result: the slash in a closing tag would be replaced too. No replacement brings in a character
// that a later one looks for. For example, "a/b c" becomes "a&#8288;/&#8288;b&nbsp;c".
QString DeploymentParameterLocalOverrideAction::nonBreaking(const QString& richText)
{
    QString text = richText;
    text.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    text.replace(QLatin1Char('/'), QStringLiteral("&#8288;/&#8288;"));
    text.replace(QLatin1Char('-'), QStringLiteral("&#8209;"));
    return text;
}

// The order of the tests matters. A missing parameter is reported as missing even if it is a
// password, and a password is masked before the test for empty text, so the label does not tell
// whether one is set.
QString DeploymentParameterLocalOverrideAction::serverValueText(const QString& published, bool missing, bool password)
{
    if (missing)
        return kItal.arg(nonBreaking(tr("Missing Parameter")));
    if (password)
        return nonBreaking(QStringLiteral("********"));
    if (published.isEmpty())
        return kItal.arg(nonBreaking(tr("Empty Value")));
    // The server's value is data: escaped before it becomes part of the label's markup.
    return kBold.arg(nonBreaking(published.toHtmlEscaped()));
}

void DeploymentParameterLocalOverrideAction::onTriggered()
{
    GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    const ui::param::model::Form* deployment = manager ? manager->getQuery(kDeploymentParameter) : nullptr;
    const ui::param::model::Parameter* parameter = deployment ? deployment->parameterByName(name_) : nullptr;
    if (!parameter)
        return;
    const ui::param::def::Parameter& definition = parameter->definition();
    // Missing means that the server lacks the parameter while the workspace still has it; this
    // changes the label, the starting text and the test for an unchanged value below.
    const bool missing = manager->isMissingDeploymentParameter(name_);
    const bool password = definition.holds<ui::param::def::PasswordSettings>();
    const QString published = definition.defaultValue().value_or(QVariant()).toString();

    const QString description =
        tr("Local values are saved with a workspace, and will take precedence over the ZYV Corvix Deployment "
           "Parameter value when running in Dravel.")
        + QStringLiteral("<br><br>") + nonBreaking(ui::core::makePrompt(tr("Current ZYV Corvix Value")).toHtmlEscaped())
        + nonBreaking(QStringLiteral(" ")) + serverValueText(published, missing, password);

    ui::param::def::Parameter message(QLatin1String(kLocalValueDescription), ui::param::def::MessageSettings::makeDefault(),
                                      description);
    message.setLiteralType(ui::param::def::Parameter::LiteralType::StringEncoded);
    // The field is a copy of the real definition, so it keeps the parameter's own type and
    // settings. It gets a fixed name, by which the value is set before the dialog and read after
    // it, and drops the visibility of the original. These changes must come before the copy is
    // added to the group.
    ui::param::def::Parameter local = definition;
    local.setName(QStringLiteral("LocalValue"));
    local.setVisibility(std::nullopt);
    // Gives null for a parameter that is not of the text kind, which then needs no change.
    if (auto* text = local.settingsAs<ui::param::def::TextSettings>())
        text->showEditButton_.reset();
    ui::param::def::Parameter group(QLatin1String(kConfigGroup), ui::param::def::GroupSettings::makeDefault(),
                                    tr("Dravel Value"));
    group.setLiteralType(ui::param::def::Parameter::LiteralType::StringEncoded);
    group.members()->emplace_back(local);
    ui::param::def::Form form;
    form.setTitle(tr("Set Local Value for \"%1\"").arg(name_));
    form.append(message);
    form.append(group);

    // A password's value is never put back into a field: its field starts empty.
    const QString initial = password || (missing && parameter->isSetToDefaultValue()) ? QString() : parameter->value();
    auto* model = new ui::param::model::Form(form, nullptr, nullptr);
    model->setValues({{QStringLiteral("LocalValue"), initial}});
    QZYVQueryDialog dialog(new QZYVQueryView(model, nullptr, true, false, false), tlnav::mainParent());
    dialog.setObjectName(QStringLiteral("SetLocalValueDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ui::param::model::Parameter* field = dialog.view()->form()->parameterByName(QStringLiteral("LocalValue"));
    const QString value = field ? field->value() : QString();
    // An untouched field creates no undo step. For a password the starting text is empty, so
    // accepting the empty field leaves the stored password as it is. A missing parameter skips
    // this test: accepting its dialog stores the value even when it is unchanged.
    if (!missing && (value == initial))
        return;
    auto* op = new DeploymentParameterOverrideOperation(doc_, name_, value);
    op->setDescription(tr("Set value override on deployment parameter \"%1\"").arg(name_));
    op->execute(false);
}

#include "moc_deploymentparameterlocaloverrideaction.cpp"
