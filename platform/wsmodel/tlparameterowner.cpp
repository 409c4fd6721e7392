/*
 * Keeps an ordered list of parameters, each a definition with its value as stored text, and
 * carries out the changes to it. A change alters the list or the value store first, then records
 * its undo and redo steps if journaling() allows, and calls parameterChanged() last where it is to
 * be reported. Values are changed through storeValue(), insertValue() and eraseValue(), so that a
 * subclass can hold them elsewhere. The recorded steps find the owner by its key and call the same
 * public methods again. index_ has to match entries_ before a name is looked up, so it is brought
 * up to date as soon as the list of names changes.
 */
#include "tlparameterowner.h"

#include "params/parameterliteralvalidatorvisitor.h"

#include "globalparametermgr.h"
#include "tldoc.h"
#include "tleditor.h"
#include "zqwattributedef.h"

#include "toolkit/parsabletext.h"
#include "uicore/textutil.h"

TLParameterOwner::~TLParameterOwner() = default;

QList<zqw::AttributeDef> TLParameterOwner::getAttributeDefs(const QString&) const
{
    return {};
}

GlobalParameterMgr* TLParameterOwner::parameterManager() const
{
    TLDoc* doc = ownerDocument();
    return doc ? doc->globalParameterManager() : nullptr;
}

QStringList TLParameterOwner::parameterNames() const
{
    QStringList names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_)
        names.append(e.definition.name);
    return names;
}

void TLParameterOwner::forEachParameterDefinition(const std::function<void(const TLParameterDef&)>& visit) const
{
    for (const Entry& e : entries_)
        visit(e.definition);
}

bool TLParameterOwner::isParameterValueValid(const QString& name, QString* message) const
{
    const auto refuse = [message](const QString& reason) {
        if (message)
            *message = reason;
        return false;
    };
    if (!hasParameter(name))
        return refuse(QStringLiteral("There is no parameter %1.").arg(name));
    const QString raw = getParameterValue(name, kUnpackRaw);
    std::shared_ptr<const ui::param::def::Parameter> holder;
    // holder owns a definition made just for this check, so it has to live as long as definition
    // is used.
    const ui::param::def::Parameter* definition = parameterDefinitionForWalk(name, holder);
    if (raw.isEmpty())
        return definition && definition->isRequired() ? refuse(QStringLiteral("%1 requires a value.").arg(name)) : true;
    // What such text amounts to is known only once it is evaluated, so it passes unchecked:
    // $(SIZE) is accepted for a number, while abc goes on to the validator.
    if (!definition || raw.contains(QLatin1String("$(")) || raw.contains(QLatin1Char('@')))
        return true;
    QString reason;
    ui::param::model::InvalidReason code = ui::param::model::InvalidReason::None;
    if (!ui::param::model::ParameterLiteralValidatorVisitor::validate(definition->settings(),
                                                                     getParameterValue(name, kUnpackDecoded), reason, code))
        return refuse(reason);
    return true;
}

QString TLParameterOwner::getParameterValue(const QString& name, UnpackLevel level) const
{
    const int i = indexOf(name);
    if (i < 0)
        return QString();
    const QString raw = storedValue(name);
    if (level <= kUnpackRaw)
        return raw;
    TLDoc* doc = ownerDocument();
    // Without a document there is nothing to look references up in, so level 1 answers the raw
    // text and level 2 only decodes it.
    if (!doc)
        return level >= kUnpackDecoded ? vxk::decodeParsableText(raw) : raw;
    return doc->unpackValue(raw, level);
}

void TLParameterOwner::setParameterValue(const QString& name, const QString& value, bool refresh)
{
    const int i = indexOf(name);
    if (i < 0) {
        // An unknown name is added with a default definition, so its type is TEXT; addParameter()
        // reports the change whatever refresh says.
        TLParameterDef def;
        def.name = name;
        addParameter(def, value);
        return;
    }
    const QString old = storedValue(name);
    // An equal value ends here and leaves neither an undo step nor a notice.
    if (old == value)
        return;
    storeValue(name, value);
    referencesMayHaveChanged();
    if (journaling()) {
        TLDoc* doc = ownerDocument();
        // The steps hold the key and not a pointer to the owner, which may be gone or made again
        // by the time they run; when the key finds no owner, a step does nothing.
        const QString key = ownerKey();
        doc->recordChange(
            [doc, key, name, old, refresh] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->setParameterValue(name, old, refresh);
            },
            [doc, key, name, value, refresh] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->setParameterValue(name, value, refresh);
            });
    }
    if (refresh)
        parameterChanged(name);
}

// Reads the values in the entries directly and not through storedValue(), so a subclass that keeps
// its values elsewhere has to override this too.
void TLParameterOwner::forEachStoredValue(const std::function<void(const QString&, const QString&)>& visit) const
{
    for (const Entry& e : entries_)
        visit(e.definition.name, e.value);
}

QString TLParameterOwner::storedValue(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : entries_[i].value;
}

// The name must be in the list: indexOf() answers -1 for any other, which is no valid place.
void TLParameterOwner::storeValue(const QString& name, const QString& value)
{
    entries_[indexOf(name)].value = value;
}

// addParameter() has already put the entry in the list with an empty value, so only the text is
// left to fill in.
void TLParameterOwner::insertValue(const QString& name, const QString& value, int)
{
    storeValue(name, value);
}

// The value went with its entry when removeParameter() took that out of the list.
void TLParameterOwner::eraseValue(const QString&) { }

// The new entries carry empty values, so this suits only an owner whose values live in a
// subclass's own store.
void TLParameterOwner::resetParameterList(const QList<TLParameterDef>& definitions)
{
    entries_.clear();
    entries_.reserve(definitions.size());
    for (const TLParameterDef& d : definitions)
        entries_.append(Entry{d, QString(), {}});
    reindex();
    referencesMayHaveChanged();
}

const TLParameterDef* TLParameterOwner::parameterDefinition(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &entries_[i].definition;
}

void TLParameterOwner::setParameterDefinition(const TLParameterDef& definition)
{
    const int i = indexOf(definition.name);
    if (i < 0) {
        addParameter(definition, definition.defaultValue);
        return;
    }
    // A copy, since the entry is overwritten below while the undo step still needs the old
    // definition.
    const TLParameterDef old = entries_[i].definition;
    if (old == definition)
        return;
    entries_[i].definition = definition;
    // It was made from the old definition, and getParameterDefinition() would go on answering it
    // if the new one has no full definition.
    entries_[i].derived.reset();
    if (journaling()) {
        TLDoc* doc = ownerDocument();
        const QString key = ownerKey();
        doc->recordChange(
            [doc, key, old] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->setParameterDefinition(old);
            },
            [doc, key, definition] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->setParameterDefinition(definition);
            });
    }
    parameterChanged(definition.name);
}

void TLParameterOwner::addParameter(const TLParameterDef& definition, const QString& value, int index)
{
    // A replacement thus journals a removal and then an addition, and index counts places in the
    // list without the old entry: with A, B, C, adding B at -1 gives A, C, B.
    if (hasParameter(definition.name))
        removeParameter(definition.name);
    // The redo step below captures the place found here and not the -1 passed in.
    if (index < 0 || index > entries_.size())
        index = int(entries_.size());
    entries_.insert(index, Entry{definition, QString(), {}});
    // With 16 parameters index_ is empty, so adding a 17th goes to reindex(), which builds the
    // table; an 18th at the end then needs just one insert. An entry put further up shifts the
    // places after it, so the table is made anew.
    if (index == entries_.size() - 1 && !index_.isEmpty())
        index_.insert(definition.name, index); // appended: the others keep their places
    else
        reindex();
    insertValue(definition.name, value, index);
    referencesMayHaveChanged();
    if (journaling()) {
        TLDoc* doc = ownerDocument();
        const QString key = ownerKey();
        const QString name = definition.name;
        doc->recordChange(
            [doc, key, name] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->removeParameter(name);
            },
            [doc, key, definition, value, index] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->addParameter(definition, value, index);
            });
    }
    parameterChanged(definition.name);
}

void TLParameterOwner::reserveParameters(qsizetype count)
{
    if (count <= 0)
        return;
    entries_.reserve(entries_.size() + count);
    reserveValues(count);
}

void TLParameterOwner::ListPool::share(TLParameterOwner& owner)
{
    const QList<Entry>& list = owner.entries_;
    if (list.isEmpty())
        return;
    // Of a definition only the name goes into the key, so lists that differ in a prompt alone
    // share a key and the full comparison below tells them apart.
    size_t key = qHash(list.size());
    for (const Entry& e : list)
        key = qHashMulti(key, e.definition.name, e.value);
    QList<QList<Entry>>& alike = lists_[key];
    for (const QList<Entry>& known : std::as_const(alike))
        if (known == list) {
            // Equal lists have the same names in the same places, so the owner's index_ stays
            // right without a reindex().
            owner.entries_ = known;
            return;
        }
    // The first list of its kind: the pool and this owner share its data until the owner changes
    // its own.
    alike.append(list);
}

void TLParameterOwner::removeParameter(const QString& name)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    // The value is read through storedValue() before eraseValue() drops it, as a subclass may hold
    // it outside the entry.
    const Entry old{entries_[i].definition, storedValue(name), {}};
    entries_.removeAt(i);
    reindex();
    eraseValue(name);
    referencesMayHaveChanged();
    if (journaling()) {
        TLDoc* doc = ownerDocument();
        const QString key = ownerKey();
        doc->recordChange(
            [doc, key, old, i] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->addParameter(old.definition, old.value, i);
            },
            [doc, key, name] {
                if (TLParameterOwner* o = doc->parameterOwner(key))
                    o->removeParameter(name);
            });
    }
    parameterChanged(name);
}

int TLParameterOwner::indexOf(const QString& name) const
{
    if (!index_.isEmpty())
        return index_.value(name, -1);
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].definition.name == name)
            return int(i);
    return -1;
}

void TLParameterOwner::reindex()
{
    // At 16 names or fewer the table is given up, and the empty index_ tells indexOf() to walk the
    // list.
    if (entries_.size() <= kIndexedFrom) {
        index_ = QHash<QString, int>();
        return;
    }
    index_.clear();
    for (int i = 0; i < entries_.size(); ++i)
        index_.insert(entries_[i].definition.name, i);
}

QSet<QString> TLParameterOwner::referencedParameters() const
{
    QSet<QString> names;
    GlobalParameterMgr* mgr = parameterManager();
    if (!mgr)
        return names;
    forEachStoredValue([&](const QString& name, const QString& value) {
        // Plain values are passed over before the manager is asked to look for references in them.
        if (!value.contains(QLatin1String("$(")))
            return;
        // A global parameter's own name is not a reference to itself.
        for (const QString& ref : mgr->getGlobalParameterReferences(value, false, false))
            if (!(this == mgr && ref == name))
                names.insert(ref);
    });
    return names;
}

void TLParameterOwner::updateParameter(const QString& name)
{
    if (hasParameter(name))
        parameterChanged(name);
}

// The stored text stays as it is and only what it expands to may differ, so values without $( are
// passed over.
void TLParameterOwner::refreshParameterReferences()
{
    for (const Entry& e : entries_)
        if (storedValue(e.definition.name).contains(QLatin1String("$(")))
            parameterChanged(e.definition.name);
}

bool TLParameterOwner::isParameterReference(const QString& name) const
{
    GlobalParameterMgr* mgr = parameterManager();
    return mgr && mgr->getContainsParameterReference(getParameterValue(name), false, false);
}

bool TLParameterOwner::isEncoded(const QString& name) const
{
    const QString raw = getParameterValue(name);
    // Encoded means that decoding alters the text, so a value that decodes to itself answers
    // false.
    return vxk::decodeParsableText(raw) != raw;
}

void TLParameterOwner::referencesMayHaveChanged() const
{
    GlobalParameterMgr* mgr = parameterManager();
    // A change to the manager's own parameters does not clear its cache from here.
    if (mgr && mgr != this)
        mgr->invalidateReferenceCache();
}

bool TLParameterOwner::journaling() const
{
    TLDoc* doc = ownerDocument();
    // Recorded steps look the owner up by key. An owner that the document does not find under its
    // own key records nothing, as replaying the steps would miss it or change another owner.
    return doc && doc->isJournaling() && doc->parameterOwner(ownerKey()) == this;
}

QHash<QString, ui::param::def::guitype::Type> TLParameterOwner::parameterGuiTypes() const
{
    QHash<QString, ui::param::def::guitype::Type> types;
    for (const Entry& e : entries_)
        types.insert(e.definition.name, e.definition.type());
    return types;
}

const ui::param::def::Parameter* TLParameterOwner::getParameterDefinition(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return nullptr;
    const Entry& e = entries_[i];
    if (e.definition.full)
        return e.definition.full.get();
    // derived is mutable, so filling it in does not detach a list shared through ListPool, and the
    // owners sharing that list get the one definition.
    if (!e.derived)
        e.derived = std::make_shared<const ui::param::def::Parameter>(e.definition.parameter());
    return e.derived.get();
}

const ui::param::def::Parameter*
TLParameterOwner::parameterDefinitionForWalk(const QString& name,
                                             std::shared_ptr<const ui::param::def::Parameter>& holder) const
{
    const int i = indexOf(name);
    if (i < 0)
        return nullptr;
    const Entry& e = entries_[i];
    if (e.definition.full)
        return e.definition.full.get();
    // A definition already kept is used again and holder stays untouched; otherwise the pointer
    // answered is good only while holder keeps the new one.
    if (e.derived)
        return e.derived.get();
    holder = std::make_shared<const ui::param::def::Parameter>(e.definition.parameter());
    return holder.get();
}

void TLParameterOwner::setFullParameterDefinition(const ui::param::def::Parameter& definition)
{
    TLParameterDef record;
    // Starting from the old record keeps its group, kind and scope, which setParameter() leaves
    // alone.
    if (const TLParameterDef* old = parameterDefinition(definition.name()))
        record = *old;
    record.setParameter(definition);
    setParameterDefinition(record);
}

bool TLParameterOwner::editParameter(TLEditor& editor, const QString& name)
{
    return editor.editParamListParameter(this, name, 1);
}

bool TLParameterOwner::isApplyToCandidate(const QString& name) const
{
    if (!hasParameter(name))
        return false;
    const ui::param::def::Parameter* definition = getParameterDefinition(name);
    // A parameter for which no definition is answered still counts as a candidate.
    return !definition || !definition->isHidden();
}

QString TLParameterOwner::suggestedUserParameterName(const QString& name) const
{
    QString base;
    // The name "my-file 2" becomes MY_FILE_2. A leading digit gets a P in front, so "2nd" gives
    // P2ND, and an empty name gives P.
    for (QChar c : name)
        base += c.isLetterOrNumber() ? c.toUpper() : QLatin1Char('_');
    if (base.isEmpty() || base.front().isDigit())
        base.prepend(QLatin1Char('P'));
    GlobalParameterMgr* mgr = parameterManager();
    // Without a manager the taken names are unknown, so the base goes back without a check for
    // duplicates.
    if (!mgr)
        return base;
    QSet<QString> taken;
    for (const QString& n : mgr->parameterNames())
        taken.insert(n);
    return ui::core::findNewName(base, taken);
}
