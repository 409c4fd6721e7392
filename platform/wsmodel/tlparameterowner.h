// Anything in a workspace that holds parameters: documents, transformers, datasets, loops, the
// global parameter manager. Values are stored as text (level 0); reading at level 1 expands
// $(NAME) references to global parameters, level 2 also decodes the parsable-text encoding.
// Setting a value is recorded in the open journal and reported to the document's notifier.
#pragma once

#include "tlparameterdef.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TLDoc;
class TLEditor;
class GlobalParameterMgr;
class QThread;
namespace zqw {
struct AttributeDef;
}
namespace ui::param::model {
class Form;
}

using UnpackLevel = int;

class TLParameterOwner
{
public:
    static constexpr UnpackLevel kUnpackRaw = 0;
    static constexpr UnpackLevel kUnpackExpanded = 1;
    static constexpr UnpackLevel kUnpackDecoded = 2;

    virtual ~TLParameterOwner();

    // The document that holds the owner.
    virtual TLDoc* ownerDocument() const = 0;
    // A key by which TLDoc::parameterOwner finds this owner again, stable across undo and redo.
    virtual QString ownerKey() const = 0;
    // The text naming the owner in lists.
    virtual QString ownerLabel() const { return ownerKey(); }
    GlobalParameterMgr* parameterManager() const;

    QStringList parameterNames() const;
    // Each parameter's definition, in order (no look-up by name).
    void forEachParameterDefinition(const std::function<void(const TLParameterDef&)>& visit) const;
    bool hasParameter(const QString& name) const { return indexOf(name) >= 0; }
    virtual QString getParameterValue(const QString& name, UnpackLevel level = kUnpackRaw) const;
    // Stores a value; with `refresh` true the change is reported to the views.
    virtual void setParameterValue(const QString& name, const QString& value, bool refresh = true);
    // The definition of a parameter, null when the owner has none.
    const TLParameterDef* parameterDefinition(const QString& name) const;
    void setParameterDefinition(const TLParameterDef& definition);
    // The full definition of a parameter (the one its record stands for when it was given none),
    // null when the owner has no such parameter. Valid until the parameter's definition changes.
    virtual const ui::param::def::Parameter* getParameterDefinition(const QString& name) const;
    // The same definition for a walk over every parameter of many owners: one that would be derived
    // from its record is made in `holder` for the caller alone and not kept (a workspace holds tens of
    // thousands of parameters, and a walk that kept each one's definition kept some 650 bytes each).
    virtual const ui::param::def::Parameter*
    parameterDefinitionForWalk(const QString& name, std::shared_ptr<const ui::param::def::Parameter>& holder) const;
    // Gives a parameter a full definition (recorded); its kind, scope and group stay. A name the
    // owner does not have is added with the definition's default.
    void setFullParameterDefinition(const ui::param::def::Parameter& definition);
    // Adds a parameter (index -1: at the end); an existing one of the same name is replaced.
    void addParameter(const TLParameterDef& definition, const QString& value, int index = -1);
    void removeParameter(const QString& name);
    // Makes room for `count` more parameters (a loader that knows how many it will add).
    void reserveParameters(qsizetype count);


    // The GUI type of each parameter, by name.
    QHash<QString, ui::param::def::guitype::Type> parameterGuiTypes() const;
    // A free user-parameter name proposed for linking one of this owner's parameters to one.
    virtual QString suggestedUserParameterName(const QString& name) const;
    // Whether the parameter's value is one it can hold: false for a parameter the owner lacks, for a
    // required one left empty, and for a literal its kind refuses (a word where a number belongs, a
    // number out of range); a value that refers to parameters or is an expression cannot be judged
    // here and counts as valid. `message`, when given, receives the reason of a refusal.
    virtual bool isParameterValueValid(const QString& name, QString* message = nullptr) const;
    virtual bool isOwnerEnabled() const { return true; }
    // 0 hidden, 1 shown.
    virtual int parameterVisibilityState(const QString& name) const { return hasParameter(name) ? 1 : 0; }
    // Whether the parameter may be linked to a user parameter.
    virtual bool canLinkToUserParameter(const QString& name) const { return hasParameter(name); }
    // Whether the owner edits the parameter itself (editParameter opens a dialog for that one parameter);
    // false when the parameter is edited only with the whole object that owns it (a feature type's).
    virtual bool editsParameterItself(const QString& name) const { return hasParameter(name); }
    // Edits one parameter through the program's editor: the owner calls the editor's entry point for
    // its kind (by default the generated one-parameter dialog). True when the edit was accepted.
    virtual bool editParameter(TLEditor& editor, const QString& name);
    // Whether a user parameter may be applied to this parameter from the user parameter's side (the
    // parameter is one the user sees: it exists and its definition is not hidden).
    virtual bool isApplyToCandidate(const QString& name) const;
    // The attributes a parameter of this owner may choose from (an attribute picker's list); empty
    // for an owner that knows none or a name it does not have.
    virtual QList<zqw::AttributeDef> getAttributeDefs(const QString& name) const;

    // --- generated dialogs (tlparameterowner_dialog.cpp) ---------------------------------------
    // The help topic of a parameter's dialog; empty when the owner names none.
    virtual QString helpContext(const QString& name) const;
    // The lines with which a generated dialog shows one parameter: `defaultLine` "DEFAULT_MACRO <name>
    // <value at level>", `guiLine` the definition's GUI line (empty when the owner has no definition).
    // `flag` receives the value flag the owner wants back with the value (kept as given: every owner
    // here takes its values as shown). Answers whether there is a GUI line.
    virtual bool getParameterGuiLines(const QString& name, QString& defaultLine, QString& guiLine, UnpackLevel level,
                                      bool& flag, bool forDialog) const;
    // The label under which a parameter is grouped in a generated dialog; empty when none.
    virtual QString parameterGroupLabel(const QString& name) const;
    // A further GUI line shown before the parameter's own; empty when none.
    virtual QString extraGuiLine(const QString& name) const;
    // Whether the parameter belongs in the owner's generated dialog.
    virtual bool isDialogParameter(const QString& name) const;

    // Each parameter's name and stored value, in order (faster than asking name by name).
    virtual void forEachStoredValue(const std::function<void(const QString&, const QString&)>& visit) const;

    // Names of the global parameters that this owner's values refer to.
    QSet<QString> referencedParameters() const;
    // The macro values of a parameter: for each parameter that its reader-value choices (in a table:
    // its columns' choices) name, this owner's value of that parameter at `level`. Names the owner
    // does not have are left out; other definitions have none.
    QHash<QString, QString> getMacroValues(const QString& name, UnpackLevel level) const;

    // The comparison form: the owner's parameters with their definitions and stored values as a
    // parameter form, made on first use and kept until generateDiffForm makes it anew.
    const ui::param::model::Form& diffForm() const;
    virtual void generateDiffForm();
    void discardDiffForm();
    // Gives the comparison forms made so far to another thread (a comparison made on a worker
    // thread hands them to the thread that shows them).
    void moveDiffFormsToThread(QThread* thread) const;
    // Re-reads the owner's references to global parameters after they changed.
    virtual void refreshParameterReferences();
    // Tells the owner's views that the parameter's meaning may have changed although its value did not
    // (the named connection it names was edited, renamed or deleted): they read it again.
    void updateParameter(const QString& name);

    // Whether the value of a parameter refers to a global parameter, in whole or in part.
    bool isParameterReference(const QString& name) const;
    bool isEncoded(const QString& name) const;

protected:
    // The comparison form of the parameters that pass `keep`, kept under `key`.
    const ui::param::model::Form& keyedDiffForm(int key, const std::function<bool(const TLParameterDef&)>& keep) const;
    // Makes a comparison form: by default from the owner's definitions and values.
    virtual std::unique_ptr<ui::param::model::Form>
    buildDiffForm(const std::function<bool(const TLParameterDef&)>& keep) const;
    // Called after a value or definition changed (not during construction).
    virtual void parameterChanged(const QString& name) { }
    bool journaling() const;
    // What the global parameter manager keeps of the references of other owners may be out of date.
    void referencesMayHaveChanged() const;

    // Where the values live. The owner keeps them beside the definitions unless a subclass keeps
    // them elsewhere (a transformer: in its configuration); the list of names and definitions stays
    // here and a subclass keeps both in the same order. Called for names the list holds.
    virtual QString storedValue(const QString& name) const;
    virtual void storeValue(const QString& name, const QString& value);
    // A name just added to the list at `index`.
    virtual void insertValue(const QString& name, const QString& value, int index);
    // A name just removed from the list.
    virtual void eraseValue(const QString& name);
    // Room for `count` more values, where a subclass keeps them.
    virtual void reserveValues(qsizetype count) { Q_UNUSED(count); }
    // Replaces the list of names and definitions, leaving the values alone and recording nothing
    // (a subclass whose value store was swapped as a whole).
    void resetParameterList(const QList<TLParameterDef>& definitions);

private:
    struct Entry
    {
        TLParameterDef definition;
        QString value; // unused when a subclass keeps the values
        // The full definition made from `definition` on first request (when it has no full one).
        mutable std::shared_ptr<const ui::param::def::Parameter> derived;
        // Equal definitions and values (what is derived from a definition is the same for equal ones).
        bool operator==(const Entry& o) const { return definition == o.definition && value == o.value; }
    };

public:
    // Owners often hold the very same parameter list, definitions and stored values alike (every node
    // of one transformer type): a loader passes each owner it filled to one of these, and owners
    // with equal lists keep one copy between them, each taking its own on its first change. The pool
    // holds a list of each kind it saw while it lives.
    class ListPool
    {
    public:
        void share(TLParameterOwner& owner);

    private:
        QHash<size_t, QList<QList<Entry>>> lists_;
    };
    // Whether this owner and other keep one copy of their list (see ListPool).
    bool sharesParameterListWith(const TLParameterOwner& other) const { return entries_.isSharedWith(other.entries_); }

private:
    // The place of a name in the list, -1 when the owner has no such parameter.
    int indexOf(const QString& name) const;
    void reindex();

    // Most owners hold a handful of parameters, found faster by walking the list than through a hash
    // table (and a table's first allocation alone takes over a kilobyte per owner): names are
    // indexed only in owners with more than this many.
    static constexpr qsizetype kIndexedFrom = 16;

    QList<Entry> entries_;
    // Empty while the owner holds kIndexedFrom names or fewer; else every name's place.
    QHash<QString, int> index_;
    // Comparison forms by key: -1 every parameter, other keys a subset (GlobalParameterMgr: a kind).
    mutable QHash<int, std::shared_ptr<ui::param::model::Form>> diffForms_;
};
