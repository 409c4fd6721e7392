// The global parameters of a document: user parameters (kind 0), server parameters (1) and
// deployment parameters (2), in definition order with their groups. Values are found by the
// other owners through $(NAME) references; the manager answers which owners refer to which
// parameter, renames a parameter together with every reference to it, and finds the user
// parameters that nothing refers to any more. All changes are recorded and reported.
#pragma once

#include "tlparameterowner.h"
#include "tlparameterownerentry.h"

#include <QtCore/QSet>

class DatasetMgr;
namespace ui::param::model::userparametermime {
struct ParameterMimeData;
}

// A deployment parameter as the server publishing hands it over: its name and, when it has one,
// its local value (a value of its own, over the one the server gives).
struct DeploymentParameterStruct
{
    QString name;
    QString localValue;
    bool hasLocalValue = false;
};

class GlobalParameterMgr : public TLParameterOwner
{
public:
    explicit GlobalParameterMgr(TLDoc* doc);
    ~GlobalParameterMgr() override;

    TLDoc* ownerDocument() const override { return doc_; }
    QString ownerKey() const override { return QStringLiteral("globals"); }
    QString ownerLabel() const override { return QStringLiteral("User Parameters"); }

    // Adds a parameter under `group` at `index` (-1: the end of the group); the definition's
    // name is made unique when taken. Returns the name used.
    QString addGlobalParameter(TLParameterOwner* owner, const QString& name, const QString& group, int index,
                               const TLParameterDef& definition, GlobalParameterScope scope = 0,
                               DatasetMgr* dataset = nullptr, const QString& value = QString());
    QString addParameterToDefaultLocation(TLParameterOwner* owner, const QString& name,
                                          const TLParameterDef& definition, GlobalParameterScope scope = 0,
                                          DatasetMgr* dataset = nullptr, const QString& value = QString());
    // Deletes a parameter; false when there is none.
    bool deleteParameter(const QString& name);
    // Renames a parameter and rewrites every $(old) reference of every owner of the document
    // to $(new). A missing name or a taken new name throws TLModelError and changes nothing.
    void renameParameter(const QString& oldName, const QString& newName);
    // Moves a parameter into `group`, after `preceding` (empty: first in the group).
    void moveParameter(const QString& name, const QString& group, const QString& preceding);

    // Adds the deployment parameter (at the end of its kind, with the record's local value when it
    // has one) or, when the name is a deployment parameter already, stores the record's local value
    // (when it has one). A name that a parameter of another kind holds is left alone. `notify`: views
    // hear of a changed value (the delegate always hears of a deployment parameter's change).
    // Answers whether the parameter was added. Recorded.
    bool addOrUpdateDeploymentParameter(const DeploymentParameterStruct& record, bool notify);
    QStringList getParameters(GlobalParameterKind kind) const;
    bool getIsParameter(const QString& name) const { return hasParameter(name); }
    GlobalParameterKind getParameterKind(const QString& name) const;
    QString getParameterType(const QString& name) const;
    QString getParameterGroupLocation(const QString& name) const;
    GlobalParameterScope getScope(const QString& name) const;
    // A deployment parameter of this document that the connected server does not offer (the super
    // document's delegate tells what the server offers); false while no server is connected, since
    // nothing can then be told missing.
    bool isMissingDeploymentParameter(const QString& name) const;
    // The same, for a parameter that has a local value (a value of its own, other than its definition's
    // default).
    bool isMissingDeploymentParameterWithLocalOverride(const QString& name) const;
    static QString getParameterReference(const QString& name);

    // A user parameter may choose from the attributes that the owners referring to it may choose
    // from (getOwners), each name once, the first kept.
    QList<zqw::AttributeDef> getAttributeDefs(const QString& name) const override;
    // Whether a parameter's value may be localised: a user parameter of a free-text type.
    bool supportsLocalization(const QString& name) const;
    // Every owner of the document whose values refer to the parameter, in a fixed order.
    QList<TLParameterOwnerEntry> getOwners(const QString& name) const;
    // User parameters that no owner of the document (nor another parameter) refers to.
    QStringList getUnreferencedParameters() const;
    // Deletes unreferenced user parameters until none is left; returns the names deleted.
    QStringList removeAllUnreferencedParameters();

    // Whether `value` is exactly one reference; the name goes into `name`.
    bool getIsParameterReference(const QString& value, QString* name = nullptr) const;
    // The dataset of the workspace's main document whose parameter `parameter` (named without the
    // keyword's prefix, e.g. "FEATURE_TYPES") is exactly a reference to `name`; null when none.
    DatasetMgr* getDatasetManagerForParameter(const QString& name, const QString& parameter) const;
    // A feature-types-to-read user parameter: some dataset's "FEATURE_TYPES" refers to it.
    bool isParmFeatureTypesToRead(const QString& name) const;
    // Whether no owner of the document refers to the parameter.
    bool getIsStandAlone(const QString& name) const { return getOwners(name).isEmpty(); }
    // The name `value` refers to when it is exactly one reference; empty otherwise.
    QString getParameterName(const QString& value) const
    {
        QString name;
        return getIsParameterReference(value, &name) ? name : QString();
    }
    // Whether `value` refers to a parameter of this document anywhere in it.
    bool getContainsParameterReference(const QString& value, bool includeUnknown = false,
                                       bool includeBuiltIn = false) const;
    // The names referred to in `text`, in order of first appearance.
    QStringList getGlobalParameterReferences(const QString& text, bool includeUnknown = false,
                                             bool includeBuiltIn = false) const;
    // `text` with its references replaced by the parameters' values (recursively when asked).
    QString resolveParameterReferences(const QString& text, bool recursive = true, bool decode = false) const;

    // Whether `name` may name a new parameter: not empty, only letters, digits and '_', not
    // starting with a digit, not taken and not in `taken`.
    bool validateName(const QString& name, const QSet<QString>& taken = {}) const;
    QSet<QString> getInvalidNames(const QSet<QString>& taken = {}) const;
    // `name` made fit for a new parameter: characters other than letters, digits and '_' become '_',
    // a leading digit gets a '_' before it, and a name that is taken (or in `taken`) gets a number.
    QString makeValidName(const QString& name, const QSet<QString>& taken = {}) const;

    // The parameters of one kind as a parameter form: definitions in their order, each group's
    // members inside a group parameter of the group's name, with the stored values. Owned by the
    // manager; made on first use, and given up (deleted once the event loop runs again) when a
    // parameter of the manager changes.
    ui::param::model::Form* getQuery(GlobalParameterKind kind) const;

    // The comparison form of the parameters of one kind (made on first use, anew after
    // TLDoc::generateDiffForm).
    using TLParameterOwner::diffForm;
    const ui::param::model::Form& diffForm(GlobalParameterKind kind) const;

    // Comparison state of a parameter (0 none, then added, deleted, modified).
    int parameterDiffType(const QString& name) const { return diffTypes_.value(name, 0); }
    void setParameterDiffType(const QString& name, int type) { diffTypes_.insert(name, type); }
    void resetParameterDiffTypes() { diffTypes_.clear(); }

    // Sets a parameter the program fills itself (server URL ...), adding it when missing and the value
    // is not empty (a missing parameter reads as empty, so a workspace is not given empty ones).
    void updateAutosetParameterValue(const QString& name, const QString& value);

    // --- clipboard and merge ----------------------------------------------------------------
    // The clipboard records of the named parameters (unknown names skipped), in the given order.
    QList<ui::param::model::userparametermime::ParameterMimeData> toMimeData(const QList<QString>& names) const;
    // Adds the records' parameters under `group` (empty: each record's own group), names made unique;
    // returns the names given, in order. A record naming a group of its own brings the group first.
    QStringList addFromMimeData(const QList<ui::param::model::userparametermime::ParameterMimeData>& records,
                                const QString& group);
    // A group parameter: a parameter whose type is a group; its members name it as their group.
    bool getIsGroupParameter(const QString& name) const;
    QStringList groupMembers(const QString& group) const;
    // Whether some owner of the document refers to the parameter (`referenceTypes` bit 1: values).
    bool hasOwners(const QString& name, int referenceTypes) const;
    // Marks of a comparison's merge on parameters of the document the merge copies from: 1 the
    // parameter goes over and stays, 2 the target's parameter goes, 3 the target takes its definition,
    // group and value. A clip of the document carries them.
    enum MergeMark : int { MergeAdd = 1, MergeDelete = 2, MergeDefinition = 3 };
    void addToParametersToMerge(const QString& name, int mark);
    const QHash<QString, int>& getParametersToMerge() const { return toMerge_; }
    void clearParametersToMerge() { toMerge_.clear(); }

protected:
    void parameterChanged(const QString& name) override;

private:
    QString uniqueName(const QString& base) const;
    void discardQueries();
    int insertionIndex(const QString& group, int index) const;

    TLDoc* doc_;
    QHash<QString, int> diffTypes_;
    QHash<QString, int> toMerge_;
    mutable QHash<int, ui::param::model::Form*> queries_;
};
