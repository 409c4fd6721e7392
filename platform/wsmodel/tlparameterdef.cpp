/*
 * Keeps a parameter's stored words and its full library definition in step: reads prefer the full
 * definition and otherwise build one from the words, while writes bring both up to date.
 */
#include "tlparameterdef.h"

#include "params/formbuilder.h"

#include <QtCore/QVariant>

ui::param::def::guitype::Type TLParameterDef::type() const
{
    // A full definition says more than the stored words, which a hand-edited file may contradict.
    if (full)
        return ui::param::def::guitype::FormBuilder::typeFromParameter(*full);
    const QString text = guiType.trimmed().isEmpty() ? QStringLiteral("TEXT") : guiType.trimmed();
    // Only the first blank splits, so the configuration may hold blanks itself: "CHOICE a%b c"
    // gives the word CHOICE and the configuration "a%b c".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString word = blank < 0 ? text : text.left(blank);
    const QString config = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    QStringList flags;
    if (optional)
        flags.append(QStringLiteral("OPTIONAL"));
    return ui::param::def::guitype::Type(word, flags, name, config, prompt, true);
}

ui::param::def::Parameter TLParameterDef::parameter() const
{
    if (full)
        return *full;
    // Built anew on each call and not kept here; optional reaches the definition through the flags
    // that type() sets.
    ui::param::def::Parameter p = ui::param::def::guitype::FormBuilder::parameterFromType(type());
    p.setName(name);
    p.setPrompt(prompt);
    if (!defaultValue.isEmpty())
        p.setDefaultValue(QVariant(defaultValue));
    return p;
}

// Group, kind and scope keep their values.
void TLParameterDef::setParameter(const ui::param::def::Parameter& definition)
{
    using ui::param::def::guitype::FormBuilder;
    const ui::param::def::guitype::Type t = FormBuilder::typeFromParameter(definition);
    name = definition.name();
    prompt = definition.prompt();
    guiType = t.getConfig().isEmpty() ? t.getType() : t.getType() + QLatin1Char(' ') + t.getConfig();
    const auto& value = definition.defaultValue();
    defaultValue = value ? value->toString() : QString();
    optional = t.isOptional();
    full = std::make_shared<const ui::param::def::Parameter>(definition);
    unreadDefinition.clear();
}

void TLParameterDef::setName(const QString& newName)
{
    name = newName;
    if (full && full->name() != newName) {
        // full is const and may be shared with copies of this record, so a renamed copy takes its
        // place and the other records keep the old name.
        auto renamed = std::make_shared<ui::param::def::Parameter>(*full);
        renamed->setName(newName);
        full = std::move(renamed);
    }
}
