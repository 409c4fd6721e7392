// Whether a transformer fits the workspace's Python and Quarnis compatibility settings, asked before it
// is added; a conflict is explained and, when the user agrees, the setting is changed as an undo step.
#include "document/documentcontroller.h"

#include "app/tlparameternames.h"
#include "catalogue/compoundtransformercfg.h"
#include "catalogue/compoundtransformernetwork.h"
#include "catalogue/transformercfg.h"
#include "document/documentcontroller_app.h"
#include "document/tlmultiparametereditoperation.h"
#include "document/tlparametereditoperation.h"
#include "parameters/tldialogeditor.h"
#include "python/pythonversion.h"
#include "uicore/localizer.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

const QString kHelpPythonCompatibility = QStringLiteral("tl_docParameter_PYTHON_COMPATIBILITY");
const QString kHelpQuarnisCompatibility = QStringLiteral("tl_docParameter_QUARNIS_COMPATIBILITY");

// The custom transformer's own Python setting: a value of its network, else a property of it.
QString networkPythonCompatibility(const CompoundTransformerNetwork& network)
{
    const QString value = network.parameterValue(kPythonCompatibility);
    return value.isEmpty() ? network.property(kPythonCompatibility) : value;
}

} // namespace

bool DocumentController::checkPythonCompatibility(const TransformerCfg* cfg, TLSuperDoc* superDoc,
                                                  const QHash<QString, QString>& displayNames) const
{
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    if (!cfg || !primary || !cfg->pythonCompatibilityApplies())
        return true;
    if (const auto* custom = dynamic_cast<const CompoundTransformerCfg*>(cfg); custom && custom->getNetwork()) {
        const QString own = networkPythonCompatibility(*custom->getNetwork());
        const PythonVersion version = PythonVersion::fromString(own);
        if (!version.isSupported() && !own.isEmpty() && !version.isLegacyPy3MinorVersion()) {
            qzyvmessagebox_optargs::ShowWarning options;
            options.helpTopic = kHelpPythonCompatibility;
            options.title = tr("Unsupported Python Version Compatibility");
            QZYVMessageBox::showWarning(
                doccontroller::mainParent(),
                tr("The transformer has unsupported Python Compatibility (%0) and will need to be updated before it "
                   "can be added to a workspace.")
                    .replace(QLatin1String("%0"), version.pythonVersionLongName().toHtmlEscaped()),
                options);
            return false;
        }
    }
    const QString workspace = primary->getParameterValue(kPythonCompatibility, TLParameterOwner::kUnpackDecoded);
    const QString required = cfg->requiredPythonCompatibility();
    if (required.isEmpty() || required == workspace)
        return true;
    const PythonVersion workspaceVersion = PythonVersion::fromString(workspace);
    const PythonVersion requiredVersion = PythonVersion::fromString(required);
    if (workspaceVersion.isPotentiallyCompatible(requiredVersion))
        return true;

    const QString effective = ui::core::SettingsManager::pythonEffectiveVersion(required);
    const QString effectiveName = displayNames.value(effective).toHtmlEscaped();
    qzyvmessagebox_optargs::ShowMessageBox relabel;
    relabel.buttonTexts = {{QMessageBox::Yes, tr("Change Python Compatibility")}, {QMessageBox::No, tr("Cancel")}};
    bool unused = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Question, tr("Python Version Compatibility Mismatch"),
        tr("This transformer requires '%0',  which is incompatible with the workspace's Python Compatibility "
           "setting of '%1'.")
            .replace(QLatin1String("%0"), requiredVersion.pythonVersionLongName().toHtmlEscaped())
            .replace(QLatin1String("%1"), workspaceVersion.pythonVersionLongName().toHtmlEscaped()),
        tr("Would you like to change the workspace's Python Compatibility setting to '%0'? <br><br> NOTE: If this "
           "workspace already contains other custom python code, it may not be compatible with '%0'.")
            .replace(QLatin1String("%0"), effectiveName),
        QString(), QString(), kHelpPythonCompatibility, QString(), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes, 0, unused, relabel);
    if (answer != QMessageBox::Yes)
        return false;
    auto edit = std::make_unique<TLParameterEditOperation>(primary, primary, kPythonCompatibility, workspace,
                                                           effective, false);
    edit->setDescription(tr("Change Python Compatibility"));
    executeOperation(std::move(edit));
    return true;
}

bool DocumentController::checkQuarnisCompatibility(const TransformerCfg* cfg, TLSuperDoc* superDoc,
                                                   const QHash<QString, QString>& displayNames) const
{
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    if (!cfg || !primary)
        return true;
    QString required = cfg->requiredQuarnisCompatibility();
    if (required.isEmpty() || required == ui::core::kQuarnisCompatibilityNotSet)
        required = TLDoc::compatibleQuarnis(cfg->requiredPythonCompatibility());
    const QString workspace = primary->getParameterValue(kQuarnisCompatibility, TLParameterOwner::kUnpackDecoded);
    if (workspace == ui::core::kQuarnisCompatibilityAuto || required == ui::core::kQuarnisCompatibilityAuto
        || workspace == required)
        return true;
    const auto shown = [&displayNames](const QString& value) {
        return displayNames.value(value, value).toHtmlEscaped();
    };
    bool unused = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Question, tr("Quarn Quarnis Compatibility Mismatch"),
        tr("Transformer's Quarn Quarnis Compatibility conflicts with Quarn Quarnis Compatibility of this workspace."),
        tr("Transformer requires Quarn Quarnis Compatibility of <b>%1</b>, but workspace's Quarn Quarnis "
           "Compatibility is set to <b>%2</b>.<br><br>Would you like to change the workspace's Quarn Quarnis "
           "Capability to <b>%1</b>?")
            .replace(QLatin1String("%1"), shown(required))
            .replace(QLatin1String("%2"), shown(workspace)),
        QString(), QString(), kHelpQuarnisCompatibility, QString(), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes, 0, unused);
    if (answer != QMessageBox::Yes)
        return false;
    auto edit = std::make_unique<TLParameterEditOperation>(primary, primary, kQuarnisCompatibility, workspace,
                                                           required, false);
    edit->setDescription(tr("Change Quarn Quarnis Compatibility"));
    executeOperation(std::move(edit));
    return true;
}

bool DocumentController::syncQuarnisAndPythonCompatibility(TLSuperDoc* superDoc) const
{
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    if (!primary)
        return true;
    const QString python = primary->getParameterValue(kPythonCompatibility, TLParameterOwner::kUnpackDecoded);
    QHash<QString, QString> oldValues{
        {kQuarnisCompatibility, primary->getParameterValue(kQuarnisCompatibility, TLParameterOwner::kUnpackDecoded)}};
    QHash<QString, QString> newValues;
    QHash<QString, int> flags{{kQuarnisCompatibility, 2}};
    const bool resolved =
        TLDialogEditor::handlePythonQuarnisCompatibility(kPythonCompatibility, primary, python, oldValues, newValues, flags);
    if (resolved && !newValues.isEmpty())
        if (const ui::param::def::Parameter* definition = primary->getParameterDefinition(kQuarnisCompatibility)) {
            auto edit = std::make_unique<TLMultiParameterEditOperation>(primary, primary, oldValues, newValues, flags,
                                                                        false);
            edit->setDescription(tr("Edit %0 parameter")
                                     .replace(QLatin1String("%0"),
                                              ui::core::Localizer::localize(definition->prompt(), QString())));
            executeOperation(std::move(edit));
        }
    return resolved;
}
