// The feature-types-to-read user parameter: whether the feature-types dialog applies to a user
// parameter, and running that dialog, which rewrites the parameter's definition in place (its caller
// records the new definition as an undoable edit).
#include "parameters/tldialogeditor.h"

#include "app/tlapp.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvfeaturetypestoreaddlg.h"
#include "uicore/parsabletext.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QSet>

// Returns the dataset manager to run the dialog with, or null when the dialog does not apply. A
// dataset passed in is taken as given; without one, the parameter must be known as a feature-types
// parameter and lead to a dataset.
DatasetMgr* supportsFeatureTypeTypesToReadDlg(GlobalParameterMgr* globals, DatasetMgr* dataset,
                                              const ui::param::def::Parameter& parameter)
{
    if (!globals)
        return nullptr;
    if (!dataset) {
        if (!globals->isParmFeatureTypesToRead(parameter.name()))
            return nullptr;
        dataset = globals->getDatasetManagerForParameter(parameter.name(), QStringLiteral("FEATURE_TYPES"));
        if (!dataset)
            return nullptr;
    }
    // A parameter that is not stand-alone qualifies without a look at its type. A stand-alone one
    // must have reader-based choices or be a list box.
    if (!globals->getIsStandAlone(parameter.name()))
        return dataset;
    const ui::param::def::ChoiceSettings choices = parameter.choiceSettings().value_or(ui::param::def::ChoiceSettings());
    if (std::holds_alternative<ui::param::def::ChoiceSettings::ReaderSettings>(choices.choiceSetSettings)
        || parameter.holds<ui::param::def::ListboxSettings>())
        return dataset;
    return nullptr;
}

// Returns false, with `parameter` untouched, when a prerequisite is missing or the dialog is
// cancelled. After acceptance the dataset and main document are updated directly along with the
// definition.
bool doFeatureTypesToReadEditDialog(GlobalParameterMgr* globals, DatasetMgr* dataset,
                                    ui::param::def::Parameter& parameter)
{
    using ui::param::def::ChoiceSettings;
    if (!globals || !dataset || !globals->ownerDocument() || !globals->ownerDocument()->parent())
        return false;
    TLMainDoc* main = globals->ownerDocument()->parent()->mainDocument();
    const QString keyword = dataset->keyword();
    const bool merge = main->hasFeatureTypeMerge(keyword);
    const ChoiceSettings choices = parameter.choiceSettings().value_or(ChoiceSettings());
    const bool dynamic = std::holds_alternative<ChoiceSettings::ReaderValueSettings>(choices.choiceSetSettings);

    QMultiHash<QString, QString> baseList;
    bool aliases = false;
    if (dynamic) {
        // The two lists can overlap and a QMultiHash would keep both copies, so the names pass
        // through a set first.
        QSet<QString> names;
        for (const QString& name : main->modifiedFeatureTypesList(keyword) + main->workspaceFeatureTypesList(keyword))
            names.insert(name);
        for (const QString& name : std::as_const(names))
            baseList.insert(name, QString());
    } else {
        // Keys are feature type names and values are display texts. A value "Roads" shown as "Main
        // roads" gives the pair Roads, Main roads and sets `aliases`; a single such entry marks
        // the whole list. Only aliased values are decoded, matching how the list is written back
        // below.
        for (const ui::param::def::ChoiceElement& element : choices.choiceList()) {
            const QString value = element.value();
            const QString display = element.display();
            if (display == value) {
                baseList.insert(value, value);
            } else {
                baseList.insert(ui::core::zyvParsableTextDecode(value), display);
                aliases = true;
            }
        }
    }
    // The reader's connection is only handed through.
    QString connectionFormat, connectionDataset, connection;
    dataset->getConnectionParameters(connectionFormat, connectionDataset, connection);
    const QString current = parameter.defaultValue() ? parameter.defaultValue()->toString() : QString();
    QZYVFeatureTypesToReadDlg dialog(baseList, current, main->workspaceFeatureTypesList(keyword), parameter.name(),
                                     parameter.prompt(), connectionFormat, connectionDataset, connection, merge, dynamic,
                                     false, aliases,
                                     ui::param::def::couldBeEncoded(parameter),
                                     TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const QMultiHash<QString, QString> newBase = dialog.baseList();
    const QString selected = dialog.selectedValue();
    const QString name = dialog.parameterName();
    const QString prompt = dialog.parameterPrompt();
    if (dialog.dynamicList()) {
        // The dataset is switched first, because the definition fetched afterwards supplies the
        // choices and settings copied into the parameter. If it has none, the parameter keeps its
        // own.
        dataset->makeFeatureTypesToReadDynamic();
        main->setAutoDynamicListOn(keyword);
        if (const ui::param::def::Parameter* definition =
                dataset->getParameterDefinition(dataset->getFeatureTypesToReadParameterName())) {
            parameter.setChoiceSettings(definition->choiceSettings());
            parameter.setSettings(definition->settings());
        }
    } else {
        parameter.setSettings(ui::param::def::ListboxSettings::makeDefault());
        ChoiceSettings fresh;
        fresh.choiceSetSettings = ChoiceSettings::UserDefinedChoiceSet();
        // The choice list is optional and must be given a value before the loop appends through
        // it. With no names offered it stays present but empty.
        fresh.choices = QList<ui::param::def::ChoiceElement>();
        const bool userAliases = dialog.userSpecifiedAlias();
        QString typeString;
        QList<QString> modified;
        QSet<QString> modifiedSet;
        for (const QString& featureType : dialog.offeredNames()) {
            const QString encoded = ui::core::zyvParsableTextEncode(featureType);
            // Names are encoded one by one and the separator is added bare: Roads and Rivers give
            // "Roads%Rivers", with no separator at either end.
            if (!typeString.isEmpty())
                typeString += QLatin1Char('%');
            typeString += encoded;
            // With aliases the encoded name is the value and the user's text the display;
            // otherwise the plain name fills both. The literal type set after the loop must follow
            // the same distinction.
            fresh.choices->append(userAliases ? ui::param::def::makeChoiceElement(encoded, newBase.value(featureType))
                                              : ui::param::def::makeChoiceElement(featureType, featureType));
            modified.append(featureType);
            modifiedSet.insert(featureType);
        }
        parameter.setChoiceSettings(fresh);
        parameter.setLiteralType(userAliases ? ui::param::def::Parameter::LiteralType::String
                                             : ui::param::def::Parameter::LiteralType::StringEncodedParts);
        dataset->updateFeatureTypesToReadGuiType(typeString);
        dataset->saveModifiedFeatureTypesList(modified, modifiedSet);
        // Needed only when the list was dynamic on entry and the user has now fixed it.
        if (dynamic)
            main->setAutoDynamicListOff(keyword);
    }
    parameter.setDefaultValue(QVariant(TLDoc::packValue(selected)));
    parameter.setPrompt(prompt);
    // An unchanged name skips validation. A new one is used as typed if it is valid and is
    // otherwise adjusted, so the final name can differ from the dialog's and callers should read
    // it from `parameter`.
    if (name != parameter.name())
        parameter.setName(globals->validateName(name) ? name : globals->makeValidName(name));
    return true;
}
