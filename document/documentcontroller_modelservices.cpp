// The model's remaining questions and services: which feature types to import, transformer defaults,
// what to settle before a save, the command line written into a saved workspace, transformer help.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "dialogs/qzyvimportfeattypedlg.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tlmainwindow.h"
#include "params/defaultmanager.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlsubdoc.h"
#include "xformview/transformerdefaults.h"

bool DocumentController::promptUserImportFeatTypes(const QString& source, const QList<QString>& featureTypes,
                                                   QList<QString>& selected, bool& sorted)
{
    QZYVImportFeatTypeDlg dialog(selected, {}, {}, source, featureTypes, true, doccontroller::mainParent());
    if (!dialog.exec())
        return false;
    selected = dialog.GetSelectedFeatTypes();
    sorted = dialog.sorted();
    return true;
}

void DocumentController::processTransformerDefaults(TransformerCfg* cfg, bool loadUserDefaults)
{
    ui::xform::view::saveZyvDefaults(nullptr, cfg);
    if (loadUserDefaults)
        ui::xform::view::loadUserDefaults(cfg);
}

bool DocumentController::keptAsDefinitionDefault(const ui::param::def::Parameter& definition)
{
    if (definition.isHidden())
        return false;
    if (definition.isMessage())
        return true;
    const auto* group = definition.settingsAs<ui::param::def::GroupSettings>();
    // A plain group of its own: not a radio choice, no settings beyond the group's, the first style, and
    // not laid out in one row (such a row shows its members' values, not one of its own).
    return group && !group->isRadioParameter() && !group->hasExtraSettings()
        && group->style() == ui::param::def::GroupStyle::Plain && !group->horizontal();
}

void DocumentController::saveZYVDefaults(TLSubDoc* subDoc)
{
    GlobalParameterMgr* parameters = subDoc ? subDoc->globalParameterManager() : nullptr;
    const ui::param::model::Form* form = parameters ? parameters->getQuery(kUserParameter) : nullptr;
    if (!form)
        return;
    QHash<QString, QString> values;
    for (const ui::param::model::Parameter* parameter : form->parameters())
        if (keptAsDefinitionDefault(parameter->definition()))
            values.insert(parameter->name(), parameters->getParameterValue(parameter->name(), TLParameterOwner::kUnpackRaw));
    ui::param::model::DefaultManager(subDoc->title())
        .updateDefaultSetValues(ui::param::model::DefaultManager::kZyvDefaultSetId, values);
}

void DocumentController::prepareToSave(const WorkspaceSaver* saver)
{
    Q_UNUSED(saver);
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    if (TLCanvas* canvas = window ? window->currentCanvas() : nullptr)
        canvas->endEdits();
}

QList<QString> DocumentController::workspaceCommandLines(const QString& path)
{
    return commandLines(path);
}

void DocumentController::showTransformerHelp(const TransformerCfg* cfg) const
{
    if (QZYVTgUtilities* gallery = QZYVTgUtilities::instance())
        gallery->showTransformerHelp(cfg);
}

QString DocumentController::getTransformerHelpContext(const TransformerCfg* cfg)
{
    return QZYVTgUtilities::getTransformerHelpContext(cfg);
}
