/*
 * Reads and writes the text lines of a form definition: GUI lines as a Type, default lines as a
 * DefaultLine, and the '%'-separated configuration inside a GUI line as lists of choices or
 * members. A constant table of type words drives both directions: typeInfo says which words follow
 * a type, fromGuiLine reads them in that order and getAsString writes them back in the same order.
 * Splitting respects double quotes and keeps them, so a configuration is stored as written and
 * only unquoted when parseChoices takes it apart. Failures are returned as text in the result or
 * through an error pointer. processActiveCfg builds on the choice parser and fills two maps owned
 * by its caller.
 */
#include "guitype.h"

#include "uicore/textutil.h"

#include <QHash>
#include <QMutex>

namespace ui::param::def::guitype {

namespace {

// The private name of the encoded-value suffix of type words.
const QString kEncodedSuffix = QStringLiteral("_ENCODED");

// The two booleans decide how the words after the type are read, so a wrong one shifts everything
// behind it. With hasConfig set for TEXT, the first word of its prompt would be taken as
// configuration.
struct TypeRow
{
    // The word without the encoded suffix, which typeInfo removes before it looks here.
    const char* type;
    Kind kind;
    bool hasName;
    bool hasConfig;
};

// Layout of every type word the dialogs and definitions use.
const TypeRow kTypes[] = {
    {"MESSAGE", Kind::Message, false, false},
    {"NAMEDMESSAGE", Kind::Message, true, false},
    {"TITLE", Kind::Title, false, false},
    {"GROUP", Kind::Group, false, true},
    {"NAMEDGROUP", Kind::Group, true, true},
    {"DISCLOSUREGROUP", Kind::Group, true, true},
    {"ACTIVEGROUP", Kind::Group, true, true},
    {"ACTIVEDISCLOSUREGROUP", Kind::Group, true, true},
    {"RADIOPARAMETERGROUP", Kind::Group, true, true},
    {"TEXT", Kind::Text, true, false},
    {"STRING", Kind::Text, true, false},
    {"TEXT_OR_ATTR", Kind::Text, true, false},
    {"STRING_OR_ATTR", Kind::Text, true, false},
    {"TEXT_EDIT", Kind::Text, true, false},
    {"TEXT_EDIT_OR_ATTR", Kind::Text, true, false},
    {"TEXT_EDIT_OR_NUM", Kind::Text, true, false},
    {"TEXT_EDIT_OR_NUM_OR_ATTR", Kind::Text, true, false},
    {"TEXT_EDIT_SQL", Kind::Text, true, false},
    {"TEXT_EDIT_PYTHON", Kind::Text, true, false},
    {"TEXT_EDIT_R", Kind::Text, true, false},
    {"TEXT_EDIT_XML", Kind::Text, true, false},
    {"TEXT_EDIT_JSON", Kind::Text, true, false},
    {"TEXT_EDIT_HTML", Kind::Text, true, false},
    {"TEXT_EDIT_REGEX", Kind::Text, true, false},
    {"URL", Kind::Text, true, false},
    {"INTEGER", Kind::Number, true, false},
    {"FLOAT", Kind::Number, true, false},
    {"INTEGER_OR_ATTR", Kind::Number, true, false},
    {"FLOAT_OR_ATTR", Kind::Number, true, false},
    {"RANGE_SLIDER", Kind::Range, true, true},
    {"CHOICE", Kind::Choice, true, true},
    {"LOOKUP_CHOICE", Kind::Choice, true, true},
    {"STRING_OR_CHOICE", Kind::Choice, true, true},
    {"STRING_OR_LOOKUP_CHOICE", Kind::Choice, true, true},
    {"ACTIVECHOICE", Kind::Choice, true, true},
    {"ACTIVECHOICE_LOOKUP", Kind::Choice, true, true},
    {"LISTBOX", Kind::Listbox, true, true},
    {"LOOKUP_LISTBOX", Kind::Listbox, true, true},
    {"CHECKBOX", Kind::Checkbox, true, true},
    {"ACTIVECHECKBOX", Kind::Checkbox, true, true},
    {"FILENAME", Kind::File, true, true},
    {"FILENAME_MUSTEXIST", Kind::File, true, true},
    {"FILEMUSTEXIST", Kind::File, true, true},
    {"MULTIFILE", Kind::File, true, true},
    {"DIRNAME", Kind::Directory, true, false},
    {"DIRNAME_SRC", Kind::Directory, true, false},
    {"DIRNAME_MUSTEXIST", Kind::Directory, true, false},
    {"COLOR", Kind::Color, true, true},
    {"PASSWORD", Kind::Password, true, false},
    {"PASSWORD_CONFIRM", Kind::Password, true, true},
    {"DATETIME", Kind::Datetime, true, false},
    {"DATE", Kind::Datetime, true, false},
    {"TIME", Kind::Datetime, true, false},
    {"COORDSYS", Kind::CoordinateSystem, true, false},
    {"ATTR", Kind::Attribute, true, false},
    {"ATTRLIST", Kind::Attribute, true, false},
    {"NAMED_CONNECTION", Kind::NamedConnection, true, true},
    {"NAMED_DB_CONNECTION", Kind::NamedConnection, true, true},
};

// Compared as whole words with exact case, and only between GUI and the type. The same word later
// in a line is a name, configuration or prompt.
const char* const kFlags[] = {"OPTIONAL", "NO_EDIT", "LITERAL"};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Reads one word starting at pos (after blanks), honouring double quotes anywhere in it.
// Returns false at the end of the line. unbalanced is set when a quote is never closed.
bool readWord(const QString& line, int& pos, QString& word, bool& unbalanced)
{
    // Stopping at the end here means a true result comes with a word of at least one character. On
    // false, word keeps its previous content.
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos >= line.size())
        return false;
    const int start = pos;
    bool quoted = false;
    // A blank inside quotes does not end the word, so Red,"Dark blue" is one word. An unclosed
    // quote takes the rest of the line.
    while (pos < line.size() && (quoted || !isBlank(line[pos]))) {
        if (line[pos] == QLatin1Char('"'))
            quoted = !quoted;
        ++pos;
    }
    // Only ever switched on, so one variable can be passed through all reads of a line and still
    // tell at the end that a quote stayed open.
    unbalanced = unbalanced || quoted;
    word = line.mid(start, pos - start);
    return true;
}

// Splits at sep outside double quotes, keeping everything as written.
QStringList splitOutsideQuotes(const QString& text, QChar sep)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == sep && !quoted) {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last part is added even when empty: "a%" gives "a" and "", and an empty text gives one
    // empty part.
    parts.append(current);
    return parts;
}

// Protects a part so that it survives being read again: a comma or '%' would split it in
// parseChoices, and a space would end the configuration word in fromGuiLine.
QString quotePart(const QString& part)
{
    if (part.isEmpty() || part.contains(QLatin1Char(',')) || part.contains(QLatin1Char('%'))
        || part.contains(QLatin1Char('"')) || part.contains(QLatin1Char(' ')))
        return ui::core::quotifyString(part, true, true);
    return part;
}

} // namespace

TypeInfo typeInfo(const QString& type)
{
    QString base = type;
    // The returned type is this shortened word. A Type keeps its own word with the suffix, which
    // is what valueIsEncoded tests and getAsString writes.
    if (base.endsWith(kEncodedSuffix))
        base.chop(kEncodedSuffix.size());
    // Looked up by name (every parameter of every transformer asks, often more than once); the first row
    // of a name answers, as the table is read in order.
    static const QHash<QString, const TypeRow*> rows = [] {
        QHash<QString, const TypeRow*> byName;
        for (const TypeRow& row : kTypes) {
            const QString name = QString::fromLatin1(row.type);
            if (!byName.contains(name))
                byName.insert(name, &row);
        }
        return byName;
    }();
    // A word that is not in the table gives a null pointer here and falls through to the prefixes.
    // The pointers stay valid because the table is static.
    if (const TypeRow* row = rows.value(base))
        return {base, row->kind, row->hasName, row->hasConfig};
    for (const char* prefix : {"NAMED_DB_CONNECTION", "NAMED_CONNECTION"})
        if (base.startsWith(QLatin1String(prefix)))
            return {base, Kind::NamedConnection, true, true};
    // Claiming both a name and a configuration lets fromGuiLine keep as much of an unknown line as
    // it can. The Unknown kind then allows the configuration to be absent.
    return {base, Kind::Unknown, true, true};
}

// In table order, without the suffixed forms and without the longer connection words that typeInfo
// accepts by prefix.
QStringList knownTypes()
{
    QStringList types;
    for (const TypeRow& row : kTypes)
        types.append(QString::fromLatin1(row.type));
    return types;
}

QStringList knownFlags()
{
    QStringList flags;
    for (const char* flag : kFlags)
        flags.append(QString::fromLatin1(flag));
    return flags;
}

QStringList splitConfig(const QString& config)
{
    // Without this check an empty configuration would become one empty entry, and parseChoices
    // would return a choice with no text.
    if (config.isEmpty())
        return {};
    return splitOutsideQuotes(config, QLatin1Char('%'));
}

QList<ChoiceEntry> parseChoices(const QString& config)
{
    QList<ChoiceEntry> choices;
    for (const QString& entry : splitConfig(config)) {
        const QStringList parts = splitOutsideQuotes(entry, QLatin1Char(','));
        ChoiceEntry choice;
        choice.text = ui::core::deQuotifyString(parts.value(0));
        // An entry with one part uses its text as value: "Red,1%Blue" gives Red with value 1 and
        // Blue with value Blue.
        choice.value = parts.size() > 1 ? ui::core::deQuotifyString(parts.value(1)) : choice.text;
        for (int i = 2; i < parts.size(); ++i)
            choice.extra.append(ui::core::deQuotifyString(parts[i]));
        choices.append(choice);
    }
    return choices;
}

QString choicesToConfig(const QList<ChoiceEntry>& choices)
{
    QStringList entries;
    for (const ChoiceEntry& choice : choices) {
        QStringList parts{quotePart(choice.text)};
        // The value may be left out only if it equals the text and nothing follows. With text A,
        // value A and extra x, the result must be "A,A,x", since "A,x" would be read back with x
        // as the value.
        if (choice.value != choice.text || !choice.extra.isEmpty())
            parts.append(quotePart(choice.value));
        for (const QString& extra : choice.extra)
            parts.append(quotePart(extra));
        entries.append(parts.join(QLatin1Char(',')));
    }
    return entries.join(QLatin1Char('%'));
}

Type::Type(const QString& type, const QStringList& flags, const QString& name, const QString& config,
           const QString& description, bool withPrompt)
    : type_(type),
      flags_(flags),
      name_(name),
      config_(config),
      description_(description),
      withPrompt_(withPrompt),
      withConfig_(!config.isEmpty())
{ }

// For example, "GUI OPTIONAL CHOICE color Red,1%Blue,2 Pick one" gives the flag OPTIONAL, type
// CHOICE, name color, configuration "Red,1%Blue,2" and description "Pick one". On failure the
// error is set and the parts read so far stay in the result.
Type Type::fromGuiLine(const QString& line, bool recognizeFlags)
{
    Type result;
    int pos = 0;
    QString word;
    bool unbalanced = false;
    if (!readWord(line, pos, word, unbalanced) || word != QLatin1String("GUI")) {
        result.error_ = QStringLiteral("not a GUI line");
        return result;
    }
    // Flags, then the type.
    QString type;
    while (readWord(line, pos, word, unbalanced)) {
        // With recognizeFlags off, the first word after GUI is the type, even if it spells a flag.
        if (recognizeFlags && knownFlags().contains(word)) {
            result.flags_.append(word);
            continue;
        }
        type = word;
        break;
    }
    if (type.isEmpty()) {
        result.error_ = QStringLiteral("missing type");
        return result;
    }
    result.type_ = type;
    const TypeInfo info = typeInfo(type);
    if (info.hasName) {
        if (!readWord(line, pos, word, unbalanced)) {
            result.error_ = QStringLiteral("missing parameter name for type %1").arg(type);
            return result;
        }
        if (word.contains(QLatin1Char('"')) || word.contains(QLatin1Char('%'))) {
            result.error_ = QStringLiteral("parameter name '%1' contains a quote or '%'").arg(word);
            return result;
        }
        result.name_ = word;
    }
    if (info.hasConfig) {
        if (!readWord(line, pos, word, unbalanced)) {
            if (info.kind != Kind::Unknown) {
                result.error_ = QStringLiteral("missing configuration for type %1").arg(type);
                return result;
            }
            return result; // an unknown type with a name only
        }
        if (unbalanced) {
            result.error_ = QStringLiteral("unbalanced quote in configuration");
            return result;
        }
        // A bare pair of quotes stands for an empty configuration. withConfig_ records that the
        // word was present, which the empty string alone could not show.
        result.config_ = word == QLatin1String("\"\"") ? QString() : word;
        result.withConfig_ = true;
    }
    // The prompt: everything after the one blank that follows the last word, kept as written.
    if (pos < line.size()) {
        // A single trailing blank already counts as a prompt, with an empty description, so
        // getAsString can write that blank back. Further blanks belong to the description.
        result.withPrompt_ = true;
        result.description_ = line.mid(pos + 1);
    }
    return result;
}

bool Type::valueIsEncoded() const
{
    return type_.contains(kEncodedSuffix);
}

// Members keep their order, any repeats and any quotes they were written with.
QStringList Type::groupMembers() const
{
    QStringList members;
    for (const QString& member : splitConfig(config_))
        if (!member.isEmpty() && member != QLatin1String("\"\""))
            members.append(member);
    return members;
}

QString Type::getAsString() const
{
    const TypeInfo info = typeInfo(type_);
    QString line = QStringLiteral("GUI");
    for (const QString& flag : flags_)
        line += QLatin1Char(' ') + flag;
    line += QLatin1Char(' ') + type_;
    if (info.hasName)
        line += QLatin1Char(' ') + name_;
    // The empty pair of quotes holds the place of the configuration. Without it, the first word of
    // the prompt would be read as configuration the next time.
    if (info.hasConfig && (withConfig_ || withPrompt_ || info.kind != Kind::Unknown))
        line += QLatin1Char(' ') + (config_.isEmpty() ? QStringLiteral("\"\"") : config_);
    if (withPrompt_)
        line += QLatin1Char(' ') + description_;
    return line;
}

std::optional<DefaultLine> DefaultLine::fromLine(const QString& line, QString* error)
{
    DefaultLine result;
    QString rest;
    if (line.startsWith(QLatin1String("DEFAULT_MACRO "))) {
        rest = line.mid(14);
    } else if (line.startsWith(QLatin1String("DEFAULT_VALUE "))) {
        result.macro = false;
        rest = line.mid(14);
    } else {
        // The error is set only for a bare keyword. For other lines it stays untouched, so a
        // caller can tell a line of another sort from a broken default line.
        if (error && (line == QLatin1String("DEFAULT_MACRO") || line == QLatin1String("DEFAULT_VALUE")))
            *error = QStringLiteral("missing parameter name");
        return std::nullopt;
    }
    const int blank = rest.indexOf(QLatin1Char(' '));
    result.name = blank < 0 ? rest : rest.left(blank);
    // Separates no value from an empty one: "DEFAULT_MACRO width" has none, while the same line
    // with a trailing blank has an empty value. toLine keeps the difference.
    result.withValue = blank >= 0;
    result.value = blank < 0 ? QString() : rest.mid(blank + 1);
    // Reached when nothing follows the keyword's blank, or when a second blank does, as the name
    // ends at the first blank.
    if (result.name.isEmpty()) {
        if (error)
            *error = QStringLiteral("missing parameter name");
        return std::nullopt;
    }
    return result;
}

QString DefaultLine::toLine() const
{
    QString line = macro ? QStringLiteral("DEFAULT_MACRO ") : QStringLiteral("DEFAULT_VALUE ");
    line += name;
    if (withValue)
        line += QLatin1Char(' ') + value;
    return line;
}

// Replaces what each choice activates with a generated key and files the details under that key.
// For name "mode" without a lookup, "Fast,speed%Slow,delay,level=3" returns
// "Fast,mode_ACTIVE_0%Slow,mode_ACTIVE_1". activeMap then holds speed under the first key and
// delay under the second, and valuesToSet holds level with value 3 under the second.
QString processActiveCfg(const QString& name, const Type& type, const QString& config,
                         QHash<QString, QList<QString>>& activeMap,
                         QHash<QString, QHash<QString, ValueToSet>>& valuesToSet)
{
    const bool lookup = type.getType().contains(QLatin1String("LOOKUP")) || type.info().kind == Kind::Checkbox;
    QList<ChoiceEntry> choices = parseChoices(config);
    QStringList entries;
    int index = 0;
    // parseChoices copies the text into the value of a one-part entry, so the comparison below
    // keeps that copy from counting as an activated name.
    for (const ChoiceEntry& choice : choices) {
        // Without a lookup the second part is already an activated name.
        QStringList names = lookup
            ? choice.extra
            : (choice.value != choice.text ? QStringList{choice.value} + choice.extra : choice.extra);
        const QString value = lookup ? choice.value : choice.text;
        // Numbered from 0 by position, so reordering the choices changes which key each one gets.
        const QString key = name + QStringLiteral("_ACTIVE_") + QString::number(index++);
        QList<QString> activated;
        for (const QString& entry : names) {
            const int equals = entry.indexOf(QLatin1Char('='));
            // Splits at the first '=', so "a=b=c" sets a to "b=c". Requiring a position above 0
            // rules out an assignment with an empty name.
            if (equals > 0)
                valuesToSet[key].insert(entry.left(equals), {entry.left(equals), entry.mid(equals + 1)});
            else if (!entry.isEmpty())
                activated.append(entry);
        }
        // Done for each choice, even with an empty list, whereas valuesToSet has a key only if an
        // assignment was found.
        activeMap.insert(key, activated);
        entries.append(quotePart(choice.text) + (lookup ? QLatin1Char(',') + quotePart(value) : QString())
                       + QLatin1Char(',') + key);
    }
    return entries.join(QLatin1Char('%'));
}

void clearCfgFileCacheData(const QString& fileName)
{
    // Types read no configuration files of their own: nothing is cached.
    Q_UNUSED(fileName);
}

} // namespace ui::param::def::guitype
