// Opens the parameter dialogs of the workspace's objects and turns what the user accepted into one
// undoable step on the super document's operation stack. This file holds the transformer path: editing
// a transformer's parameters and upgrading one or several transformers. An editor lives for one
// request and keeps no document between calls.
#pragma once

#include "wsmodel/tlcontainersavedfeaturetypeinfo.h"

#include "wsmodel/tleditor.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <tuple>

class DatasetMgr;
class QWidget;
class QZYVQueryView;
class TLDoc;
class TLParameterOwner;
class TLSuperDocCompoundOperation;
class TLTransformerNode;
class TransformerCfg;
namespace ui::param::def {
class Form;
class Parameter;
}
class GlobalParameterMgr;

class TLDialogEditor : public TLEditor
{
public:
    // What the shared transformer path hands back: the status, the step built in batch mode, the
    // finishing step, and in batch mode the configuration to give it.
    using FinishStep = std::function<void(std::unique_ptr<TransformerCfg>)>;
    using EditTransformerResult =
        std::tuple<EditTransformerStatus, std::unique_ptr<TLSuperDocCompoundOperation>, FinishStep,
                   std::unique_ptr<TransformerCfg>>;

    explicit TLDialogEditor(QWidget* parent);
    ~TLDialogEditor() override;

    EditTransformerStatus editTransformerParameters(TLTransformerNode* node, const QString& parameterName,
                                                    bool flag) override;
    EditTransformerStatus upgradeTransformer(TLTransformerNode* node) override;
    std::vector<std::pair<TLTransformerNode*, EditTransformerStatus>>
    upgradeTransformers(const std::vector<TLTransformerNode*>& nodes) override;

    // Feature types (tldialogeditor_featuretype.cpp): the properties dialog becomes one step named
    // "Edit Feature Type '<name>'", with the user parameters created in it; the attribute form edits or
    // adds one attribute.
    bool editFeatureType(TLRecordNode* node, AttributeEditMode mode, const QString& attributeName,
                         const QString& parameterName) override;
    bool editAttribute(TLFeatureType* featureType, const zqw::AttributeDef& definition) override;

    // The undo text of a transformer edit: P changed values and A changed annotations, their labels
    // when one changed, T the transformer's name.
    static QString editDescription(int values, int annotations, const QString& valueLabel,
                                   const QString& annotationLabel, const QString& transformer);

    // Asks before data caching is switched off while a translation runs (it cannot be switched back on
    // until the run ends); true when the user chose to turn it off.
    static bool warnDataCachingToggleInRun();

    // Pre-filled value of editDocParameter.
    QString proposedValue;

    // --- workspace and parameter-list parameters (tldialogeditor_params.cpp) -------------------
    // One parameter of a workspace document: the log file (with its "Include Datetime" switch), the
    // document's descriptive properties, or any other setting through editParamListParameter. True when
    // accepted or when there was nothing to edit; false when a dialog was refused.
    bool editDocParameter(TLDoc* document, const QString& name) override;
    // The document properties dialog opened on the property `name` (proposedValue, when set, shown in
    // its place); accepted changes are one step "Edit Description". Always true.
    bool editDocumentProperties(TLDoc* document, const QString& name);
    // One parameter of any parameter owner in a generated one-parameter dialog, committed as one step
    // together with the user parameters created in the dialog. `types` are the value types the field
    // offers (ui::param::model::Parameter::ValueType flags). True when accepted or when the owner has no
    // such parameter; false when refused or stopped by a check.
    bool editParamListParameter(TLParameterOwner* list, const QString& name, unsigned types) override;
    // Keeps the two compatibility settings consistent: true when they go together or the user accepted
    // the proposed partner value (entered in the tables with flag 2); false when refused.
    static bool handlePythonQuarnisCompatibility(const QString& name, TLDoc* document, const QString& newValue,
                                                 QHash<QString, QString>& oldValues,
                                                 QHash<QString, QString>& newValues, QHash<QString, int>& flags);
    // The log dialog's date-time switch and the log file's "$(ZYV_RUN_TIMESTAMP)" follow each other after
    // `changed` was edited; `values` are the form's values. Answers whether it changed them.
    static bool syncLogDateTime(const QString& changed, QHash<QString, QString>& values);

    // --- datasets (tldialogeditor_dataset.cpp) -------------------------------------------------
    // "FEATURE_TYPES" goes to editFeatureTypesToReadParameter, every other name to editDatasetParameters.
    bool editDatasetMgrParameter(DatasetMgr* dataset, const QString& name) override;
    // The grouped dialog of a reader's or writer's parameters, opened for `name` (empty: the whole
    // dataset); the confirmed changes become one step. True when confirmed.
    bool editDatasetParameters(DatasetMgr* dataset, const QString& name);
    QZYVQueryView* createDatasetParametersView(DatasetMgr* dataset, const QString& name,
                                               QHash<QString, QString>& initialValues,
                                               QHash<QString, int>& valueFlags, bool& grouped);
    // The dialog's lines: GUI lines in display order, default lines, value flags, initial (raw) values,
    // and whether a generated "ZYV_GROUP<n>" group was made.
    static void getEditDatasetParameterGuiLines(DatasetMgr* dataset, QList<QString>& guiLines,
                                                QList<QString>& defaultLines, QHash<QString, int>& valueFlags,
                                                QHash<QString, QString>& initialValues, bool& grouped);
    static void saveParameterChanges(DatasetMgr* dataset, QHash<QString, QString>& newValues,
                                     QHash<QString, QString>& initialValues, QHash<QString, int>& valueFlags,
                                     ui::param::def::Form& created);
    // The reader's feature types to read: a dynamic list in a parameter dialog, a static one in a
    // multi-select list. Answers whether the user accepted.
    bool editFeatureTypesToReadParameter(DatasetMgr* dataset);

    // --- user parameters (tldialogeditor_globals.cpp) ------------------------------------------
    // One global parameter in the dialog that fits it: a feature-types-to-read parameter in the feature
    // types dialog (one step "Edit User Parameter: '<name>'"), a user parameter in the user parameter
    // manager opened on it, any other in its value form. False when the manager has no such parameter;
    // the manager and value form answer true whatever the user did there.
    bool editGlobalParameter(GlobalParameterMgr* manager, const QString& name) override;
    // Lets the user define a new user parameter before it is created (`name` is the owner's parameter it
    // is made for). Accepted, the definition is written back and the answer is true. `values` is unused.
    bool promptParameterCreation(GlobalParameterMgr* manager, const QString& name,
                                 const QList<zqw::AttributeDef>& attributes, DatasetMgr* datasetManager,
                                 ui::param::def::Parameter& definition, const QHash<QString, QString>& values);
    // Whether the dialog of the last editGlobalParameter was accepted (its answer says only whether
    // there was a parameter to edit, for the manager and value forms).
    bool lastDialogAccepted() const { return lastDialogAccepted_; }

    // --- connections, bookmarks, loops and custom-transformer ports (tldialogeditor_objects.cpp) --
    bool editFeatureLink(TLFeatLink* link) override;
    bool editBookmark(TLBookmarkNode* node) override;
    bool editLoop(TLLoopNode* node, const QString& parameter) override;
    bool editSubDocLoop(TLSubDocIONode* node) override;
    bool editSubDocNode(TLSubDocIONode* node) override;


private:
    EditTransformerResult editTransformerParametersImpl(TLTransformerNode* node, const QString& parameterName,
                                                        long parentWindow, bool upgrade, bool batch);
    long parentWindow() const;
    void endCanvasEdits() const;

    QWidget* parent_ = nullptr;
    bool lastDialogAccepted_ = false;
    // While upgradeTransformers runs: where the upgrades report their renamed feature types.
    std::function<void(unsigned long long, const TLContainerSavedFeatureTypeInfo::FTMappingPair&)> batchMapping_;
};

// Support of the dataset dialog's line builder: `names` without the members of those of them that are
// groups; whether a group line among `lines` already holds `name`.
QList<QString> cleanDatasetGroupParameters(DatasetMgr* dataset, const QList<QString>& names);
bool parameterInGroupAlready(const QString& name, const QList<QString>& lines);

// The feature-types dialog of a user parameter: the dataset whose feature types to read the parameter
// stands for when the dialog applies to it (the dataset given, or the one whose list refers to it),
// else null.
DatasetMgr* supportsFeatureTypeTypesToReadDlg(GlobalParameterMgr* globals, DatasetMgr* dataset,
                                              const ui::param::def::Parameter& parameter);
// Runs the feature-types dialog for the parameter: accepted, the dataset's list mode, its modified list
// and GUI type follow, and the parameter's definition is rewritten in place (its caller records it).
bool doFeatureTypesToReadEditDialog(GlobalParameterMgr* globals, DatasetMgr* dataset,
                                    ui::param::def::Parameter& parameter);
