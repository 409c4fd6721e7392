// One transformer configuration: a version of a transformer definition from the catalogue together
// with the state of one use of it (instance name, parameter values, annotations, edit and upgrade
// marks). The catalogue owns one configuration per transformer version, holding the defaults; each
// transformer placed in a workspace holds its own copy (clone or TransformerMgr::getTransformerCopy).
#pragma once

#include "itransformercfg.h"
#include "transformerchangelog.h"
#include "transformerdefinition.h"

#include <params/modelparameter.h>
#include <xformdef/outputport.h>

#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

class TransformerCfg : public ITransformerCfg
{
public:
    // Kinds: 0 and 1 native transformers (1: a custom transformer shown like a native one), 2 a
    // custom transformer embedded in the workspace, 3 a linked custom transformer in a file of its own.
    enum TransformerType {
        NativeTransformer = 0,
        NativeCustomTransformer = 1,
        EmbeddedTransformer = 2,
        LinkedTransformer = 3
    };
    enum DataProcessingType { Source = 0, Destination = 1, Both = 2, Neither = 3 };
    enum DataViewing { NoDataViewing = 0, SourceData = 1, WrittenData = 2, AnyData = 3 };
    // Unpack levels of parameter values: as stored, with $(NAME) references to the configuration's
    // own parameters expanded, and in addition decoded from parsable text.
    enum UnpackLevel { Raw = 0, Expanded = 1, Decoded = 2 };

    explicit TransformerCfg(std::shared_ptr<const TransformerDefinition> definition);
    TransformerCfg(const TransformerCfg& other);
    TransformerCfg& operator=(const TransformerCfg&) = delete;
    ~TransformerCfg() override;

    // An independent copy, of the same class.
    virtual std::unique_ptr<TransformerCfg> clone() const;
    // False for a configuration whose transformer (or version) the catalogue does not have: it keeps
    // what a workspace says of the transformer and gives it back unchanged.
    virtual bool isAvailable() const { return true; }
    const TransformerDefinition& definition() const { return *definition_; }
    std::shared_ptr<const TransformerDefinition> sharedDefinition() const { return definition_; }

    // --- Identity -------------------------------------------------------------------------------
    const QString& getName() const { return info().name; }
    // The transformer type this configuration holds (the catalogue name).
    virtual QString getTypeName() const { return info().name; }
    QString getFullName() const { return info().name; }
    const QString& getDisplayName() const { return info().displayName; }
    // The instance name; the transformer's name until one is set. A form's "XFORMER_NAME" parameter
    // holds the same name.
    QString getIdentifier() const { return identifier_.isEmpty() ? info().name : identifier_; }
    void setIdentifier(const QString& identifier);
    static constexpr const char* kTransformerNameParameter = "XFORMER_NAME";
    virtual int transformerType() const { return info().kind; }
    bool isRemote() const { return info().remote; }
    bool dependenciesMet() const { return missingDependencies().isEmpty(); }
    // Programs the transformer needs that are not found on the search path.
    QStringList missingDependencies() const;
    bool isVisible() const { return info().visible; }
    bool isDeprecated() const { return info().isDeprecated(); }
    int getVersion() const { return definition_->number; }
    // Only linked custom transformers whose file lies in a user transformer folder may be deleted (and an
    // embedded definition, by its own configuration class).
    virtual bool isDeletable() const;
    QString getFilePath() const { return info().file; }
    QString getDefinitionFilePath() const { return info().definitionFile; }
    QList<QPair<QString, QString>> getHelpContexts() const { return info().helpContexts; }
    QStringList getDescription() const { return info().description; }
    QStringList getCategories() const { return info().categories; }
    QStringList getAliases() const { return info().historicalNames; }
    QStringList getKeywords() const { return info().keywords; }
    int getDataProcessingType() const { return definition_->dataProcessingTypeNumber(); }
    QString getGUID() const { return info().guid; }
    bool isLinked() const { return transformerType() == LinkedTransformer; }
    bool isEmbedded() const { return transformerType() == EmbeddedTransformer; }
    // Whether the definition can be embedded into a workspace (a linked custom transformer).
    bool isEmbeddable() const { return isLinked(); }
    QString getNameForUsageStats() const;

    // --- Python and Quarnis requirements ------------------------------------------------------------
    bool pythonCompatibilityApplies() const { return info().pythonApplies; }
    QString requiredPythonCompatibility() const { return definition_->pythonCompatibility; }
    QString requiredQuarnisCompatibility() const { return definition_->quarnisCompatibility; }

    // --- Ports -----------------------------------------------------------------------------------
    // What the value of a parameter is (the catalogue's "parameterHelp"); empty when it says nothing.
    QString parameterHelp(const QString& parameter) const { return info().parameterHelp.value(parameter); }
    QStringList getInputTags() const;
    QStringList getOutputTags() const;
    // Port name to display name (the name when the definition gives none).
    QHash<QString, QString> getInputTagDisplayNames() const;
    QStringList getOptionalInputTags() const;
    // The parameter whose value says whether the input port has links ("Yes"/"No"); empty for none.
    QString portConnectedParameter(const QString& inputPort) const;
    // Entries (current input name, earlier name) of the inputs' earlier names.
    QMultiHash<QString, QString> getInputTagAliases() const;
    // Ports of an older configuration of this transformer renamed on the way to this version: old
    // name to the new names, following the upgrade mappings of every version in between.
    QMap<QString, QStringList> renamedPorts(const TransformerCfg& older, bool input) const;

    // --- Parameters ---------------------------------------------------------------------------------
    // Names of the parameters that hold a value, in form order.
    QStringList getParameterNames() const { return definition_->parameterNames; }
    // The version's definition lines (GUI, DEFAULT_VALUE, DEFAULT_MACRO).
    QStringList getGuiLines() const { return definition_->definitionLines; }
    // The version's parameter form definition.
    const ui::param::def::Form& form() const { return definition_->form; }
    std::optional<ui::param::def::guitype::Type> parameterType(const QString& name) const;
    QString getParameterValue(const QString& name, int unpackLevel = Raw) const;
    // Stores a value; notify is accepted for the callers that pass it and changes nothing here.
    // A name without a value so far is added after the others.
    void setParameterValue(const QString& name, const QString& value, bool notify = true);
    QHash<QString, QString> getParameterValues() const;
    // The names that hold a value, in the order they were given one: the definition's order after
    // resetToDefaults, a workspace file's order after the loader filled an emptied configuration.
    const QStringList& getStoredParameterNames() const { return order_; }
    // Their values, in the same order (values as stored).
    const QStringList& getStoredParameterValues() const { return values_; }
    bool hasParameterValue(const QString& name) const { return order_.contains(name); }
    // Stores a value at a place of the stored order (-1 or past the end: last); a name that holds a
    // value already moves there.
    void insertParameterValue(const QString& name, const QString& value, int index);
    void removeParameterValue(const QString& name);
    // Forgets every value (a loader then gives exactly the values of the file).
    void clearParameterValues();
    // Makes room for `count` more values (a loader that knows how many it will give).
    void reserveParameterValues(qsizetype count);
    QString defaultValue(const QString& name) const { return definition_->defaults.value(name); }
    bool isParameterSetToDefault(const QString& name) const;
    // Whether a parameter may become a user parameter when the transformer is inserted: a value
    // parameter of the form that holds a value and does not already refer to a user parameter.
    bool canPublishParameter(const QString& name) const;
    void resetToDefaults();
    // The format, dataset and format settings of a transformer that reads or writes a dataset itself
    // (FeatureReader, FeatureWriter), as stored; the others leave the three untouched.
    void getConnectionParameters(QString& format, QString& dataset, QString& connection) const;
    // Checks required values, numbers and fixed choices; false with the problems, one a line.
    bool validateParameters(QString& problems) const;

    // What an output port of this use keeps of the inputs' attributes, beside what the definition says
    // (a FeatureWriter's output port per input keeps that input's). Kept with the configuration and its
    // copies; set once per port, never taken back.
    void updatePreservesAttributes(const QString& port, const ui::xform::def::OutputPort::PreservesAttributes& record);
    std::optional<ui::xform::def::OutputPort::PreservesAttributes> preservesAttributes(const QString& port) const;

    QHash<QString, ui::param::model::Annotation> getParameterAnnotations() const { return annotations_; }
    // An annotation with an empty text removes the parameter's annotation.
    void setParameterAnnotation(const QString& name, const ui::param::model::Annotation& annotation);

    // A new parameter form (owned by the caller) with this configuration's values, for a UI context.
    static ui::param::model::Form* getQuery(const ui::param::def::IUIContext* context, const TransformerCfg* cfg);

    // --- Tooltip on the canvas -----------------------------------------------------------------------
    // Ready-made lines of the transformer's tooltip (the catalogue's "tooltip"); `localized` asks for
    // them in the user's language. Empty: the tooltip shows the parameters.
    QList<QString> tooltipLines(bool localized) const;
    // How the parameter part of the tooltip differs from the instance's form: values shown instead,
    // parameters left out and a text added after them.
    void tooltipAdjustments(QHash<QString, QString>& values, QStringList& omitted, QString& extra) const;

    // --- Editing ---------------------------------------------------------------------------------------
    bool isEditSupported() const { return info().editSupported; }
    bool isSlowLoadTransformer() const { return info().slowLoad; }
    bool isNonQueryViewTransformer() const { return info().nonQueryView; }
    // Brackets an edit: endEdit answers whether any value changed since beginEdit.
    void beginEdit();
    bool endEdit();
    int lastEditBuild() const { return lastEditBuild_; }
    void setLastEditBuild(int build) { lastEditBuild_ = build; }
    bool isUpgraded() const { return upgraded_; }
    void setUpgraded(bool upgraded) { upgraded_ = upgraded; }

    // --- Upgrades ------------------------------------------------------------------------------------
    // The transformer this configuration upgrades to: its replacement, or its own name.
    QString upgradeTransformerName() const;
    QString upgradeWarning() const { return definition_->upgradeWarning.value_or(QString()); }
    // Whether the catalogue holds a newer version of the upgrade target (or a replacement).
    bool needsUpgrade() const;
    // Gives every parameter without a value its default, so that an upgrade sees complete values.
    void prepareForUpgrade();
    // Takes over the instance name, annotations and the values of an earlier configuration, carried
    // through the parameter mappings of every version in between.
    virtual void takeOverSettings(const TransformerCfg& previous);
    // Replaces this configuration by the newest version of its upgrade target; false when there is
    // nothing newer.
    virtual bool upgradeInPlace();
    TransformerChangeLog transformerChangeLog() const;
    static TransformerChangeLog transformerChangeLog(const TransformerCfg* cfg);

    // --- Data viewing and folders ----------------------------------------------------------------
    int dataViewingKind() const { return info().dataViewing; }
    bool outputSupportsDataViewing(const QString& port) const;
    // The port's inspection settings with $(NAME) references resolved from the current values.
    QHash<QString, QString> inspectionSettings(const QString& port) const;
    bool supportsOpenFolder() const;
    bool supportsOpenFolder(const QString& output) const;
    QHash<QString, QString> openFolderSettings(const QString& output) const;

    // --- Linked definitions ----------------------------------------------------------------------------
    // A configuration of the linked custom transformer `definitionName` (empty: of the same name),
    // when the catalogue has one and this configuration is not itself linked; null otherwise. It takes
    // over this configuration's instance name and values. The caller owns it.
    virtual std::unique_ptr<TransformerCfg> linkedReplacement(const QString& definitionName = QString()) const;
    // Deletes the file of a deletable definition; false when refused or when the removal fails.
    bool removeDefinition() const;

protected:
    const TransformerDefinition::Info& info() const { return *definition_->info; }
    // Takes every field of other (same transformer class) into this configuration.
    virtual void adopt(const TransformerCfg& other);
    QString expand(const QString& text) const;

private:
    // Stores a value, adding the name to the stored order when it is new.
    void putValue(const QString& name, const QString& value);
    // The stored value of a name; empty when it has none.
    QString valueOf(const QString& name) const;

    std::shared_ptr<const TransformerDefinition> definition_;
    QString identifier_;
    // The values in stored order, values_[i] of order_[i]. A configuration holds a few dozen at
    // most, and a workspace thousands of configurations: two lists cost far less than a hash.
    QStringList order_;
    QStringList values_;
    QHash<QString, ui::param::model::Annotation> annotations_;
    QHash<QString, ui::xform::def::OutputPort::PreservesAttributes> preservedAttributes_;
    std::optional<QHash<QString, QString>> editSnapshot_;
    int lastEditBuild_ = 0;
    bool upgraded_ = false;
};
