/*
 * Manages a document's global parameters: naming, ordering, grouping, and the $(NAME) references
 * to them in other parameters and attributes. Edits that remove or rename a parameter first
 * collect its users through getOwners and getAttributeReferences, then rewrite their texts.
 * Reference searches read the document directly, or an index that lives while a ReferenceScope is
 * open. Query forms and definitions carrying server values are cached too, and parameterChanged
 * drops what a change makes stale before it tells the delegate.
 */
#include "globalparametermgr.h"
#include "tleditor.h"

#include "tlattribute.h"
#include "tldoc.h"
#include "tlmodelerror.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"
#include "zqwattributedef.h"

#include "toolkit/parsabletext.h"
#include "uicore/textutil.h"

#include "params/defparameter.h"
#include "params/modelform.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

namespace {
// Capture 1 is the bare name, without dollar sign and parentheses. $(A1) matches with A1, while
// $(1A) does not, since a name cannot begin with a digit.
const QRegularExpression& referencePattern()
{
    // A name, or the temporary name a parameter is parked under while names are exchanged (a UUID in
    // braces).
    static const QRegularExpression re(
        QStringLiteral("\\$\\(([A-Za-z_][A-Za-z0-9_]*|\\{[0-9a-fA-F]{8}(?:-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}\\})\\)"));
    return re;
}

bool isTemporaryParameterName(const QString& name)
{
    static const QRegularExpression re(
        QStringLiteral("^\\{[0-9a-fA-F]{8}(?:-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}\\}$"));
    return re.match(name).hasMatch();
}
} // namespace

GlobalParameterMgr::GlobalParameterMgr(TLDoc* doc) : doc_(doc) { }

// Query forms have no parent to delete them, so the manager has to release them itself.
GlobalParameterMgr::~GlobalParameterMgr()
{
    discardQueries();
}

QString GlobalParameterMgr::uniqueName(const QString& base) const
{
    QSet<QString> taken;
    for (const QString& n : parameterNames())
        taken.insert(n);
    return ui::core::findNewName(base.isEmpty() ? QStringLiteral("PARAMETER") : base, taken);
}

int GlobalParameterMgr::insertionIndex(const QString& group, int index) const
{
    // Position among all parameters of the group's block; -1 puts it after the group's last.
    const QStringList names = parameterNames();
    QList<int> inGroup;
    for (int i = 0; i < names.size(); ++i)
        if (parameterDefinition(names[i])->group == group)
            inGroup.append(i);
    if (inGroup.isEmpty())
        return int(names.size());
    // For parameters A, B, C in groups g, h, g the list is 0, 2. Index 1 gives position 2, while
    // -1 or 5 gives 3, just after C. A group without parameters has already been sent to the end
    // of all names.
    if (index < 0 || index >= inGroup.size())
        return inGroup.last() + 1;
    return inGroup[index];
}

// The returned name is the one to use afterwards: when the wanted name is taken, the parameter is
// stored under another. The owner and dataset arguments play no part here.
QString GlobalParameterMgr::addGlobalParameter(TLParameterOwner*, const QString& name, const QString& group, int index,
                                               const TLParameterDef& definition, GlobalParameterScope scope,
                                               DatasetMgr*, const QString& value)
{
    TLParameterDef def = definition;
    if (!name.isEmpty())
        def.setName(name);
    if (!group.isEmpty())
        def.group = group;
    def.scope = scope;
    def.setName(uniqueName(def.name));
    // Null and empty differ here: a null value takes the definition's default, while an empty
    // string that is not null is stored as the parameter's value.
    addParameter(def, value.isNull() ? def.defaultValue : value, insertionIndex(def.group, index));
    return def.name;
}

QString GlobalParameterMgr::addParameterToDefaultLocation(TLParameterOwner* owner, const QString& name,
                                                          const TLParameterDef& definition, GlobalParameterScope scope,
                                                          DatasetMgr* dataset, const QString& value)
{
    return addGlobalParameter(owner, name, definition.group, -1, definition, scope, dataset, value);
}

// The result is true only when a parameter was created. Updating an existing one answers false, as
// does an empty name.
bool GlobalParameterMgr::addOrUpdateDeploymentParameter(const DeploymentParameterStruct& record, bool notify)
{
    if (record.name.isEmpty())
        return false;
    // The change reaches the delegate through parameterChanged, as every deployment parameter's does.
    if (const TLParameterDef* def = parameterDefinition(record.name)) {
        // A parameter of the same name but another kind is left alone, and so is the present value
        // when the record brings no local one.
        if (def->kind == kDeploymentParameter && record.hasLocalValue)
            setParameterValue(record.name, record.localValue, notify);
        return false;
    }
    TLParameterDef def;
    def.name = record.name;
    def.prompt = record.name;
    def.kind = kDeploymentParameter;
    addParameter(def, record.hasLocalValue ? record.localValue : QString(), int(parameterNames().size()));
    return true;
}

bool GlobalParameterMgr::deleteParameter(const QString& name)
{
    if (!hasParameter(name))
        return false;
    // What referred to the parameter keeps its meaning: the reference becomes the value it stood for.
    const QString reference = getParameterReference(name);
    // Read raw because it is pasted into texts that are also read raw. With W holding 5, a stored
    // "$(W)*2" becomes "5*2".
    const QString value = getParameterValue(name, kUnpackRaw);
    // Found before anything changes: a change drops the references a scope keeps.
    const QList<TLParameterOwnerEntry> owners = getOwners(name);
    const QList<TLAttribute*> attributes = getAttributeReferences(name);
    // Each text is read again just before it is changed, so it includes replacements made earlier
    // in this method.
    for (const TLParameterOwnerEntry& entry : owners) {
        TLParameterOwner* owner = entry.owner();
        QString text = owner->getParameterValue(entry.name(), kUnpackRaw);
        text.replace(reference, value);
        owner->setParameterValue(entry.name(), text, true);
    }
    for (TLAttribute* attribute : attributes) {
        QString text = attribute->value(kUnpackRaw);
        text.replace(reference, value);
        attribute->setValue(text);
    }
    // Default values need a pass of their own, since getOwners looks at stored values only.
    for (const QString& other : getDefaultReferences(name)) {
        TLParameterDef def = *parameterDefinition(other);
        QString text = def.defaultValue;
        text.replace(reference, value);
        def.defaultValue = text;
        // The full definition is held by shared pointer. It is cloned before the new default goes
        // in, so other holders keep theirs, and both places that store a default stay in step.
        if (def.full) {
            auto full = std::make_shared<ui::param::def::Parameter>(*def.full);
            full->setDefaultValue(QVariant(text));
            def.full = std::move(full);
        }
        setParameterDefinition(def);
    }
    removeParameter(name);
    return true;
}

// The closing parenthesis is part of the searched text, so looking for W does not find $(W2). A
// parameter's mention of itself is not reported.
QStringList GlobalParameterMgr::getDefaultReferences(const QString& name) const
{
    QStringList result;
    const QString reference = getParameterReference(name);
    for (const QString& other : parameterNames())
        if (other != name && parameterDefinition(other)->defaultValue.contains(reference))
            result.append(other);
    return result;
}

// No text is rewritten here, unlike in deleteParameter, so the caller must already know that
// nothing refers to the name.
void GlobalParameterMgr::removeUnreferenced(const QString& name)
{
    removeParameter(name);
}

void GlobalParameterMgr::renameParameter(const QString& oldName, const QString& newName)
{
    if (!hasParameter(oldName))
        throw TLModelError(QStringLiteral("There is no parameter \"%1\".").arg(oldName));
    if (oldName == newName)
        return;
    // Two sorts of name pass: a free, ordinary identifier, or a free temporary name in braces. The
    // latter fails validateName on its pattern and is let through by the second half, which is how
    // two parameters can swap names through a third.
    if (!validateName(newName) && (hasParameter(newName) || !isTemporaryParameterName(newName)))
        throw TLModelError(QStringLiteral("\"%1\" cannot name a parameter.").arg(newName));
    // Every owner that refers to the parameter gets the new reference.
    const QList<TLParameterOwnerEntry> owners = getOwners(oldName);
    const QList<TLAttribute*> attributes = getAttributeReferences(oldName);
    const QString oldRef = getParameterReference(oldName);
    const QString newRef = getParameterReference(newName);
    // Taken before the removal so the parameter returns to the same place in the order.
    const int index = int(parameterNames().indexOf(oldName));
    TLParameterDef def = *parameterDefinition(oldName);
    const QString value = getParameterValue(oldName);
    // From here until addParameter the parameter does not exist under either name, which is why
    // users, definition and value were all gathered above.
    removeParameter(oldName);
    def.setName(newName);
    addParameter(def, value, index);
    for (const TLParameterOwnerEntry& e : owners) {
        TLParameterOwner* owner = e.owner();
        const QString name = owner == this && e.name() == oldName ? newName : e.name();
        QString v = owner->getParameterValue(name);
        v.replace(oldRef, newRef);
        owner->setParameterValue(name, v, true);
    }
    for (TLAttribute* attribute : attributes) {
        QString v = attribute->value(kUnpackRaw);
        v.replace(oldRef, newRef);
        attribute->setValue(v);
    }
    // The entry kept under the old name moves along; otherwise it would stay behind under a name
    // no longer in use.
    if (diffTypes_.contains(oldName))
        diffTypes_.insert(newName, diffTypes_.take(oldName));
}

void GlobalParameterMgr::moveParameter(const QString& name, const QString& group, const QString& preceding)
{
    const TLParameterDef* current = parameterDefinition(name);
    if (!current)
        throw TLModelError(QStringLiteral("There is no parameter \"%1\".").arg(name));
    // A copy is needed because the parameter is removed below and then added again from this
    // definition.
    TLParameterDef def = *current;
    const QString value = getParameterValue(name);
    QStringList names = parameterNames();
    const int from = int(names.indexOf(name));
    // Positions are worked out in the list without the moved parameter, which is the list
    // addParameter meets after the removal. Moving A behind C in A, B, C leaves B, C and gives 1 +
    // 1 = 2, hence B, C, A.
    names.removeAt(from);
    int to;
    // An existing predecessor decides the position by itself; the group argument is then only
    // stored and is not compared with the predecessor's group.
    if (!preceding.isEmpty() && names.contains(preceding)) {
        to = int(names.indexOf(preceding)) + 1;
    } else {
        // First of the group, or at the end when the group is new.
        to = int(names.size());
        for (int i = 0; i < names.size(); ++i)
            if (parameterDefinition(names[i])->group == group) {
                to = i;
                break;
            }
    }
    // A move to the same position still goes through when the group differs, since the definition
    // must then change.
    if (to == from && def.group == group)
        return;
    removeParameter(name);
    def.group = group;
    addParameter(def, value, to);
}

QStringList GlobalParameterMgr::getParameters(GlobalParameterKind kind) const
{
    // Every step that edits a parameter asks for the deployment parameters twice: no look-up by name.
    QStringList result;
    forEachParameterDefinition([&](const TLParameterDef& definition) {
        if (definition.kind == kind)
            result.append(definition.name);
    });
    return result;
}

// Throws for an unknown name, whereas the getters for type, group and scope below answer with an
// empty string or 0.
GlobalParameterKind GlobalParameterMgr::getParameterKind(const QString& name) const
{
    const TLParameterDef* def = parameterDefinition(name);
    if (!def)
        throw TLModelError(QStringLiteral("There is no parameter \"%1\".").arg(name));
    return def->kind;
}

QString GlobalParameterMgr::getParameterType(const QString& name) const
{
    const TLParameterDef* def = parameterDefinition(name);
    return def ? def->guiType : QString();
}

QString GlobalParameterMgr::getParameterGroupLocation(const QString& name) const
{
    const TLParameterDef* def = parameterDefinition(name);
    return def ? def->group : QString();
}

GlobalParameterScope GlobalParameterMgr::getScope(const QString& name) const
{
    const TLParameterDef* def = parameterDefinition(name);
    return def ? def->scope : 0;
}

QString GlobalParameterMgr::getParameterReference(const QString& name)
{
    return QStringLiteral("$(") + name + QLatin1Char(')');
}

// Both routes leave out the parameter's mention of itself. The indexed one lists the document's
// own uses first, then this manager's, then those of other objects.
QList<TLParameterOwnerEntry> GlobalParameterMgr::getOwners(const QString& name) const
{
    QList<TLParameterOwnerEntry> result;
    if (!doc_)
        return result;
    if (const ReferenceCache* cache = references()) {
        result = cache->documentUses.value(name);
        result += ownUses(name);
        result += cache->objectUses.value(name);
        return result;
    }
    const QString ref = getParameterReference(name);
    for (TLParameterOwner* owner : doc_->parameterOwners())
        owner->forEachStoredValue([&](const QString& p, const QString& value) {
            if (!(owner == this && p == name) && value.contains(ref))
                result.append(TLParameterOwnerEntry(owner, p));
        });
    return result;
}

// Computed on each call instead of being indexed, so changes to this manager's own values show at
// once, even inside an open scope.
QList<TLParameterOwnerEntry> GlobalParameterMgr::ownUses(const QString& name) const
{
    QList<TLParameterOwnerEntry> result;
    const QString ref = getParameterReference(name);
    for (const QString& p : parameterNames())
        if (p != name && getParameterValue(p, kUnpackRaw).contains(ref))
            result.append(TLParameterOwnerEntry(const_cast<GlobalParameterMgr*>(this), p));
    return result;
}

// Scopes nest by counting. Closing the inner of two lowers the count to 1 and keeps the index;
// closing the outer one reaches 0 and drops it. A null manager makes the scope do nothing.
GlobalParameterMgr::ReferenceScope::ReferenceScope(const GlobalParameterMgr* manager) : manager_(manager)
{
    if (manager_)
        ++manager_->referenceScopes_;
}

GlobalParameterMgr::ReferenceScope::~ReferenceScope()
{
    if (manager_ && --manager_->referenceScopes_ == 0)
        manager_->referenceCache_.reset();
}

// The scope count is untouched, so within an open scope the next search builds a new index.
void GlobalParameterMgr::invalidateReferenceCache() const
{
    referenceCache_.reset();
}

// Scans by hand for the same references that referencePattern describes. Names are visited in text
// order, repeats included, so callers that want each name once must filter.
void GlobalParameterMgr::forEachReferenceName(const QString& text, const std::function<void(const QString&)>& visit)
{
    static const QString open = QStringLiteral("$(");
    const qsizetype n = text.size();
    auto isNameStart = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || c == QLatin1Char('_');
    };
    auto isNameChar = [&isNameStart](QChar c) { return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); };
    for (qsizetype i = text.indexOf(open); i >= 0;) {
        const qsizetype start = i + 2;
        qsizetype end = start;
        if (end < n && text.at(end) == QLatin1Char('{')) {
            // A temporary name: a UUID in braces.
            if (n - start >= 38 && isTemporaryParameterName(text.mid(start, 38)))
                end = start + 38;
        } else if (end < n && isNameStart(text.at(end))) {
            ++end;
            while (end < n && isNameChar(text.at(end)))
                ++end;
        }
        // Without the closing parenthesis nothing is visited: "$(A" ends with end equal to n.
        if (end > start && end < n && text.at(end) == QLatin1Char(')')) {
            visit(text.mid(start, end - start));
            i = text.indexOf(open, end + 1);
        } else {
            // After a failed attempt the search resumes right behind the opening, not behind the
            // characters read. In "$($(A))" the first opening fails and the one inside it still
            // yields A.
            i = text.indexOf(open, start);
        }
    }
}

// Null means "no index" and sends the caller to its own search; it does not mean that there are no
// references. The pointer lasts only until the index is invalidated or the last scope closes.
const GlobalParameterMgr::ReferenceCache* GlobalParameterMgr::references() const
{
    if (referenceScopes_ == 0 || !doc_)
        return nullptr;
    if (referenceCache_)
        return referenceCache_.get();
    auto cache = std::make_unique<ReferenceCache>();
    for (TLParameterOwner* owner : doc_->parameterOwners()) {
        // This manager's values are left out because ownUses and referencedParameters supply them
        // at the time of the question.
        if (owner == this)
            continue;
        auto& uses = owner == doc_ ? cache->documentUses : cache->objectUses;
        owner->forEachStoredValue([&](const QString& p, const QString& value) {
            // A plain substring test spares values without any reference the closer scan.
            if (!value.contains(QLatin1String("$(")))
                return;
            QStringList seen; // an owner's parameter is listed once per name it refers to
            forEachReferenceName(value, [&](const QString& name) {
                if (!seen.contains(name)) {
                    seen.append(name);
                    uses[name].append(TLParameterOwnerEntry(owner, p));
                }
            });
        });
    }
    forEachAttribute([&](TLAttribute* attribute) {
        const QString value = attribute->value(kUnpackRaw);
        if (!value.contains(QLatin1String("$(")))
            return;
        QSet<QString> seen;
        forEachReferenceName(value, [&](const QString& name) {
            if (!seen.contains(name)) {
                seen.insert(name);
                cache->attributeUses[name].append(attribute);
            }
        });
    });
    referenceCache_ = std::move(cache);
    return referenceCache_.get();
}
QStringList GlobalParameterMgr::getUnreferencedParameters() const
{
    QSet<QString> referenced;
    if (const ReferenceCache* cache = references()) {
        // A key exists in these maps only once a use was appended, so the keys alone are the
        // referenced names.
        for (auto* uses : {&cache->documentUses, &cache->objectUses})
            for (auto it = uses->cbegin(); it != uses->cend(); ++it)
                referenced.insert(it.key());
        for (auto it = cache->attributeUses.cbegin(); it != cache->attributeUses.cend(); ++it)
            referenced.insert(it.key());
        referenced.unite(referencedParameters());
    } else if (doc_) {
        for (TLParameterOwner* owner : doc_->parameterOwners())
            referenced.unite(owner->referencedParameters());
        forEachAttribute([&](TLAttribute* attribute) {
            const QString value = attribute->value(kUnpackRaw);
            if (value.contains(QLatin1String("$(")))
                for (const QString& name : getGlobalParameterReferences(value))
                    referenced.insert(name);
        });
    }
    QStringList result;
    // A parameter of the run's scope (2) is kept even without references.
    for (const QString& n : getParameters(kUserParameter))
        if (!referenced.contains(n) && parameterDefinition(n)->scope != 2)
            result.append(n);
    return result;
}

QStringList GlobalParameterMgr::removeAllUnreferencedParameters()
{
    QStringList removed;
    // Repeats because a removal can free further parameters. If A's value holds the only $(B), the
    // first round removes A and the second removes B. The result lists names round by round.
    for (QStringList batch = getUnreferencedParameters(); !batch.isEmpty(); batch = getUnreferencedParameters()) {
        for (const QString& n : batch)
            removeUnreferenced(n);
        removed += batch;
    }
    return removed;
}

bool GlobalParameterMgr::getIsParameterReference(const QString& value, QString* name) const
{
    const QRegularExpressionMatch m = referencePattern().match(value);
    // The first match has to cover the whole text: $(A) qualifies, while $(A)x and $(A)$(B) do
    // not. The output name is written only on success.
    if (!m.hasMatch() || m.capturedStart() != 0 || m.capturedLength() != value.size())
        return false;
    if (!hasParameter(m.captured(1)))
        return false;
    if (name)
        *name = m.captured(1);
    return true;
}

bool GlobalParameterMgr::getContainsParameterReference(const QString& value, bool includeUnknown,
                                                       bool includeBuiltIn) const
{
    return !getGlobalParameterReferences(value, includeUnknown, includeBuiltIn).isEmpty();
}

QStringList GlobalParameterMgr::getGlobalParameterReferences(const QString& text, bool includeUnknown,
                                                             bool includeBuiltIn) const
{
    QStringList result;
    if (!text.contains(QLatin1String("$(")))
        return result;
    forEachReferenceName(text, [&](const QString& name) {
        const bool builtIn = name.startsWith(QLatin1String("ZYV_"));
        const bool known = hasParameter(name);
        // A known name counts whatever the flags say. An unknown one needs includeUnknown, and if
        // it begins with ZYV_ it needs includeBuiltIn as well.
        if (known || (includeUnknown && (!builtIn || includeBuiltIn)))
            if (!result.contains(name))
                result.append(name);
    });
    return result;
}

QString GlobalParameterMgr::resolveParameterReferences(const QString& text, bool recursive, bool decode) const
{
    // Expands $(NAME) with the parameter's value; a reference met again inside its own expansion
    // (a cycle) and references to unknown names stay as they are.
    std::function<QString(const QString&, QSet<QString>&)> expand = [&](const QString& value, QSet<QString>& active) {
        if (!value.contains(QLatin1String("$(")))
            return value;
        QString out;
        int last = 0;
        auto it = referencePattern().globalMatch(value);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out += value.mid(last, m.capturedStart() - last);
            last = int(m.capturedEnd());
            const QString name = m.captured(1);
            // With A holding "$(B)" and B holding "$(A)x", expanding "$(A)" enters A, then B,
            // meets A again and stops, giving "$(A)x". Without the active set this would recurse
            // without end.
            if (!hasParameter(name) || active.contains(name)) {
                out += m.captured(0);
                continue;
            }
            QString v = getParameterValue(name);
            if (recursive) {
                active.insert(name);
                v = expand(v, active);
                // The name is active only during its own expansion, so a second, separate $(A) in
                // the same text is expanded again.
                active.remove(name);
            }
            out += v;
        }
        out += value.mid(last);
        return out;
    };
    QSet<QString> active;
    const QString expanded = expand(text, active);
    // Decoding waits until everything is expanded, so reference matching works on the encoded text
    // throughout.
    return decode ? vxk::decodeParsableText(expanded) : expanded;
}

// A name already in use is refused too, so an existing parameter's own name does not validate.
bool GlobalParameterMgr::validateName(const QString& name, const QSet<QString>& taken) const
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return valid.match(name).hasMatch() && !hasParameter(name) && !taken.contains(name);
}

QString GlobalParameterMgr::makeValidName(const QString& name, const QSet<QString>& taken) const
{
    QString base;
    // Characters outside ASCII letters, digits and the underscore become underscores: "my road-1"
    // turns into "my_road_1". The limit of 128 is needed because isLetterOrNumber also accepts
    // accented letters.
    for (const QChar c : name)
        base += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') ? c : QLatin1Char('_');
    if (base.isEmpty())
        base = QStringLiteral("PARAMETER");
    // The pattern does not allow a leading digit, so "2x" becomes "_2x".
    if (base.at(0).isDigit())
        base.prepend(QLatin1Char('_'));
    if (validateName(base, taken))
        return base;
    return ui::core::findNewName(base, getInvalidNames(taken));
}

QSet<QString> GlobalParameterMgr::getInvalidNames(const QSet<QString>& taken) const
{
    QSet<QString> result = taken;
    for (const QString& n : parameterNames())
        result.insert(n);
    return result;
}

void GlobalParameterMgr::updateAutosetParameterValue(const QString& name, const QString& value)
{
    if (!hasParameter(name)) {
        // A missing parameter already reads as empty: the workspace gains it only with a value.
        if (value.isEmpty())
            return;
        TLParameterDef def;
        def.name = name;
        def.kind = kServerParameter;
        addParameter(def, value);
        return;
    }
    setParameterValue(name, value, true);
}

bool GlobalParameterMgr::isAutosetParameter(const QString& name)
{
    static const QStringList autoset{QStringLiteral("ZYV_SERVER_WEB_URL"), QStringLiteral("ZYV_SERVER_HOST"),
                                     QStringLiteral("ZYV_SERVER_RUNTIME_USER")};
    return autoset.contains(name);
}

// The manager owns the returned form. Callers must not delete it or hold on to it across parameter
// changes, since parameterChanged discards the forms of all kinds.
ui::param::model::Form* GlobalParameterMgr::getQuery(GlobalParameterKind kind) const
{
    ui::param::model::Form*& query = queries_[int(kind)];
    if (query)
        return query;
    using ui::param::def::Parameter;
    ui::param::def::Form definition;
    QHash<QString, std::size_t> groups; // group name -> place among the top-level parameters
    QHash<QString, QString> values;
    for (const QString& name : parameterNames()) {
        const TLParameterDef* def = parameterDefinition(name);
        if (def->kind != kind)
            continue;
        values.insert(name, getParameterValue(name, kUnpackRaw));
        // This class's own override is called, so a deployment parameter enters the form with the
        // server's value as its default when one is offered.
        const Parameter& parameter = *getParameterDefinition(name);
        if (def->group.isEmpty()) {
            definition.append(parameter);
            continue;
        }
        auto it = groups.constFind(def->group);
        if (it == groups.constEnd()) {
            // The place is noted before the group is appended, so it is the group's own index. For
            // A, B, C, D with B and D in g, the top level is A, g, C, and g has place 1 and
            // receives both B and D.
            it = groups.insert(def->group, definition.parameters().size());
            definition.append(Parameter(def->group, ui::param::def::GroupSettings(), def->group));
        }
        definition.parameters()[*it]->members()->emplace_back(parameter);
    }
    query = new ui::param::model::Form(definition, nullptr, nullptr);
    query->setName(ownerLabel());
    query->setValues(values);
    return query;
}

void GlobalParameterMgr::discardQueries()
{
    // A form handed out stays usable until the event loop runs again.
    for (ui::param::model::Form* query : std::as_const(queries_)) {
        // deleteLater needs an application with an event loop; without an application object the
        // forms are deleted at once.
        if (QCoreApplication::instance())
            query->deleteLater();
        else
            delete query;
    }
    queries_.clear();
}

bool GlobalParameterMgr::isMissingDeploymentParameter(const QString& name) const
{
    const TLParameterDef* def = parameterDefinition(name);
    if (!def || def->kind != kDeploymentParameter || !doc_ || !doc_->parent() || !doc_->parent()->delegate())
        return false;
    const DeploymentParamInfo offered = doc_->parent()->delegate()->deploymentParameters();
    // With no server named, nothing counts as missing, since there is no offer to compare with.
    if (offered.server.isEmpty())
        return false;
    for (const auto& p : offered.parameters)
        if (p.first == name)
            return false;
    return true;
}

const ui::param::def::Parameter* GlobalParameterMgr::getParameterDefinition(const QString& name) const
{
    const ui::param::def::Parameter* stored = TLParameterOwner::getParameterDefinition(name);
    const TLParameterDef* def = parameterDefinition(name);
    if (!stored || !def || def->kind != kDeploymentParameter || !doc_ || !doc_->parent() || !doc_->parent()->delegate())
        return stored;
    // Asked afresh each time: the connection, and with it what the server gives, may have changed.
    const DeploymentParamInfo offered = doc_->parent()->delegate()->deploymentParameters();
    for (const auto& [offeredName, value] : offered.parameters) {
        if (offeredName != name)
            continue;
        auto& kept = serverDefinitions_[name];
        // While the server's value stays the same, repeated calls return the same object. A
        // different value replaces the entry, so a pointer obtained earlier should not be kept.
        if (!kept || !kept->defaultValue() || kept->defaultValue()->toString() != value) {
            // The server's value goes into a copy, leaving the stored definition with its own
            // default.
            auto published = std::make_shared<ui::param::def::Parameter>(*stored);
            published->setDefaultValue(QVariant(value));
            kept = published;
        }
        return kept.get();
    }
    return stored;
}

// Both caches go together because query forms are built from these definitions and carry the same
// server defaults.
void GlobalParameterMgr::forgetServerValues()
{
    serverDefinitions_.clear();
    discardQueries();
}

bool GlobalParameterMgr::isMissingDeploymentParameterWithLocalOverride(const QString& name) const
{
    if (!isMissingDeploymentParameter(name))
        return false;
    const ui::param::def::Parameter* def = getParameterDefinition(name);
    // The parameter is not among those offered at this point, so this is the stored default. With
    // default x, a value of y is an override, while x or an empty value is not.
    const QString defaultValue = def && def->defaultValue() ? def->defaultValue()->toString() : QString();
    // Without a value of its own the parameter would take the server's.
    const QString value = getParameterValue(name);
    return !value.isEmpty() && value != defaultValue;
}

void GlobalParameterMgr::parameterChanged(const QString& name)
{
    // Caches are dropped before the delegate is looked for, so a manager without one also gives
    // fresh forms after a change.
    serverDefinitions_.remove(name);
    discardQueries();
    if (!doc_ || !doc_->parent() || !doc_->parent()->delegate())
        return;
    const TLParameterDef* def = parameterDefinition(name);
    // A name that no longer has a definition skips the deployment notice, but the property update
    // below is still sent.
    if (def && def->kind == kDeploymentParameter)
        doc_->parent()->delegate()->notifyOfChangedDeploymentParameters(doc_);
    doc_->parent()->delegate()->notifyOfUpdateProperties(doc_->parent());
}

QList<zqw::AttributeDef> GlobalParameterMgr::getAttributeDefs(const QString& name) const
{
    QList<zqw::AttributeDef> result;
    if (!hasParameter(name))
        return result;
    QSet<QString> seen;
    for (const TLParameterOwnerEntry& entry : getOwners(name)) {
        // Uses among the global parameters themselves are passed over. When several owners report
        // the same attribute name, the first one found is kept.
        if (!entry.owner() || entry.owner() == this)
            continue;
        for (const zqw::AttributeDef& attribute : entry.owner()->getAttributeDefs(entry.name()))
            if (!seen.contains(attribute.name)) {
                seen.insert(attribute.name);
                result.append(attribute);
            }
    }
    return result;
}

bool GlobalParameterMgr::supportsLocalization(const QString& name) const
{
    const TLParameterDef* definition = parameterDefinition(name);
    // Both conditions must hold: a user parameter, and a GUI type of kind Text. An unknown name
    // answers false.
    return definition && definition->kind == kUserParameter
        && definition->type().info().kind == ui::param::def::guitype::Kind::Text;
}

bool GlobalParameterMgr::editParameter(TLEditor& editor, const QString& name)
{
    return editor.editGlobalParameter(this, name);
}
