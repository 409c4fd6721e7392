/*
 * Turns a parameter owner's definitions and raw stored values into a model form, and keeps
 * finished forms in the owner's diffForms_ map. A request runs from diffForm through keyedDiffForm
 * to DiffFormBuilder::build, which happens once per key. The builder either appends complete
 * definitions directly or writes definition lines and parses them, sharing parsed results through
 * a mutex-guarded table. A kept form is a snapshot: keyedDiffForm returns it unchanged until
 * generateDiffForm or discardDiffForm clears the map.
 */
#include "diffformbuilder.h"

#include "globalparametermgr.h"
#include "tlparameterowner.h"

#include "params/formbuilder.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "params/modelparameter.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

std::unique_ptr<ui::param::model::Form> DiffFormBuilder::build(const TLParameterOwner& owner, const Filter& keep)
{
    QStringList lines;
    QHash<QString, QString> values;
    const QStringList names = owner.parameterNames();
    lines.reserve(names.size() * 2);
    // Full definitions (choices, conditions, groups) say more than definition lines can.
    bool anyFull = false;
    // One kept parameter with a full definition switches the whole form to the direct route. The
    // two routes are not mixed, so the owner's order holds without merging two partial forms.
    for (const QString& name : names) {
        const TLParameterDef* def = owner.parameterDefinition(name);
        anyFull = anyFull || (def && def->full && (!keep || keep(*def)));
    }
    ui::param::def::Form direct;
    for (const QString& name : names) {
        const TLParameterDef* def = owner.parameterDefinition(name);
        if (!def || (keep && !keep(*def)))
            continue;
        if (anyFull) {
            direct.append(*owner.getParameterDefinition(name));
            values.insert(name, owner.getParameterValue(name, TLParameterOwner::kUnpackRaw));
            continue;
        }
        // The stored GUI type is the type word, possibly followed by its configuration.
        const ui::param::def::guitype::Type type = def->type();
        // A type is written as stored when it takes no configuration, already has one, or is of
        // kind Text. Otherwise a complete line is put together from the type word, its flags, the
        // name, a pair of quotes and the prompt.
        if (!type.info().hasConfig || !type.getConfig().isEmpty()
            || type.info().kind == ui::param::def::guitype::Kind::Text)
            lines.append(type.getAsString());
        else
            lines.append(ui::param::def::guitype::Type(type.getType(), type.getFlags(), name, QStringLiteral("\"\""),
                                                       def->prompt, true)
                             .getAsString());
        if (!def->defaultValue.isEmpty())
            lines.append(ui::param::def::guitype::DefaultLine{false, name, def->defaultValue, true}.toLine());
        values.insert(name, owner.getParameterValue(name, TLParameterOwner::kUnpackRaw));
    }
    if (anyFull) {
        auto form = std::make_unique<ui::param::model::Form>(direct, nullptr, nullptr);
        form->setName(owner.ownerLabel());
        form->setValues(values);
        return form;
    }
    // Owners of one kind share their definition lines: each set of lines is read once.
    static QMutex mutex;
    static QHash<QString, ui::param::def::Form> definitions;
    // Only the lines form the key. Label and values differ between owners with equal lines, so
    // they are set on each form afterwards and must stay out of the shared definition.
    const QString key = lines.join(QLatin1Char('\n'));
    ui::param::def::Form definition;
    {
        // The lock also covers the copy into definition, because another thread's insert or clear
        // could invalidate the iterator.
        QMutexLocker lock(&mutex);
        auto it = definitions.constFind(key);
        if (it == definitions.constEnd()) {
            ui::param::def::guitype::FormBuilder builder;
            builder.add(lines);
            // Clearing comes before the insert, so the iterator taken from insert stays valid.
            // With 10001 entries the table is emptied and then holds just the new one.
            if (definitions.size() > 10000)
                definitions.clear();
            it = definitions.insert(key, builder.buildForm(false));
        }
        definition = *it;
    }
    auto form = std::make_unique<ui::param::model::Form>(definition, nullptr, nullptr);
    form->setName(owner.ownerLabel());
    form->setValues(values);
    return form;
}

// --- the comparison forms kept by every parameter owner ---------------------------------------

const ui::param::model::Form&
TLParameterOwner::keyedDiffForm(int key, const std::function<bool(const TLParameterDef&)>& keep) const
{
    // The key alone identifies the form: a later call with the same key and another filter gets
    // the form built first.
    std::shared_ptr<ui::param::model::Form>& form = diffForms_[key];
    if (!form)
        form = buildDiffForm(keep);
    return *form;
}

std::unique_ptr<ui::param::model::Form>
TLParameterOwner::buildDiffForm(const std::function<bool(const TLParameterDef&)>& keep) const
{
    return DiffFormBuilder::build(*this, keep);
}

const ui::param::model::Form& TLParameterOwner::diffForm() const
{
    return keyedDiffForm(-1, {});
}

void TLParameterOwner::generateDiffForm()
{
    diffForms_.clear();
    keyedDiffForm(-1, {});
}

void TLParameterOwner::discardDiffForm()
{
    diffForms_.clear();
}

void TLParameterOwner::moveDiffFormsToThread(QThread* thread) const
{
    // A form's parameters are objects of their own, not its children: they move with it.
    for (const auto& form : std::as_const(diffForms_)) {
        // Qt lets an object be pushed only from the thread it lives in, so this must run on the
        // forms' current thread.
        if (!form || form->thread() == thread)
            continue;
        for (ui::param::model::Parameter* parameter : form->parameters())
            if (parameter->thread() != thread)
                parameter->moveToThread(thread);
        form->moveToThread(thread);
    }
}

const ui::param::model::Form& GlobalParameterMgr::diffForm(GlobalParameterKind kind) const
{
    return keyedDiffForm(int(kind), [kind](const TLParameterDef& def) { return def.kind == kind; });
}
