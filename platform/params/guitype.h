// The one reader and writer of definition lines ("GUI [flags] TYPE NAME CONFIG PROMPT",
// "DEFAULT_MACRO name value", "DEFAULT_VALUE name value") and the table of the types they name.
// Reading a line and writing it back gives the line unchanged.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui::param::def::guitype {

// What a type turns into.
enum class Kind {
    Text,
    Number,
    Range,
    Choice,
    Listbox,
    Checkbox,
    File,
    Directory,
    Color,
    Password,
    Datetime,
    Message,
    Group,
    CoordinateSystem,
    Attribute,
    NamedConnection,
    Title,
    Unknown
};

// How a type's line is laid out and what it shows.
struct TypeInfo
{
    QString type; // the type word without "_ENCODED"
    Kind kind = Kind::Unknown;
    bool hasName = true; // a parameter name follows the type
    bool hasConfig = true; // a configuration token follows the name
};

// Describes a type word; unknown words take a name and a configuration (the general layout).
TypeInfo typeInfo(const QString& type);
// Every type word the table knows (without the "_ENCODED" variants).
QStringList knownTypes();
// The flag words a line may carry before its type.
QStringList knownFlags();

// One choice of a configuration: its text, value and extra parts (icon, or the parameters an
// active choice switches on).
struct ChoiceEntry
{
    QString text;
    QString value;
    QStringList extra;
    bool operator==(const ChoiceEntry&) const = default;
};

// Splits a configuration at "%" and each entry at ",", honouring double-quoted parts; parts are
// unquoted. An entry without a comma is its own text and value.
QList<ChoiceEntry> parseChoices(const QString& config);
// The reverse of parseChoices: parts that need it are quoted.
QString choicesToConfig(const QList<ChoiceEntry>& choices);
// Splits a configuration at "%" outside quotes, keeping the parts as written.
QStringList splitConfig(const QString& config);

// Kinds of resource a parameter value may name.
enum class ParameterResourceType {
    None = 0,
    File = 1,
    NamedConnection = 2,
    Format = 3,
    Transformer = 4,
    Parameter = 5
};

// A value that an active choice sets on another parameter.
struct ValueToSet
{
    QString parameter;
    QString value;
    bool operator==(const ValueToSet&) const = default;
};

// A parsed "GUI" line: type word, flags, parameter name, configuration token and prompt.
class Type
{
public:
    Type() = default;
    // withPrompt: the line carries a prompt (possibly empty) after its other words.
    Type(const QString& type, const QStringList& flags, const QString& name, const QString& config,
         const QString& description, bool withPrompt);

    // Reads one line. recognizeFlags: words before the type that are flag words are taken as
    // flags (otherwise the second word is always the type). A line that is not a GUI line, or
    // misses a word its type needs, gives a type that is not valid and carries the reason.
    static Type fromGuiLine(const QString& line, bool recognizeFlags = true);

    bool isValid() const { return error_.isEmpty() && !type_.isEmpty(); }
    const QString& error() const { return error_; }
    bool isEmpty() const { return type_.isEmpty(); }

    const QString& getType() const { return type_; }
    void setType(const QString& type) { type_ = type; }
    const QStringList& getFlags() const { return flags_; }
    void setFlags(const QStringList& flags) { flags_ = flags; }
    bool hasFlag(const QString& flag) const { return flags_.contains(flag); }
    const QString& getName() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    // The configuration token as written, without the quotes of an empty token ("").
    const QString& getConfig() const { return config_; }
    void setConfig(const QString& config)
    {
        config_ = config;
        withConfig_ = true;
    }
    const QString& getDescription() const { return description_; }
    void setDescription(const QString& description)
    {
        description_ = description;
        withPrompt_ = true;
    }
    bool hasPrompt() const { return withPrompt_; }

    TypeInfo info() const { return typeInfo(type_); }
    bool isOptional() const { return hasFlag(QStringLiteral("OPTIONAL")); }
    bool isGroup() const { return type_.contains(QLatin1String("GROUP")); }
    // The value is held in parsable-text encoding (the type word carries "_ENCODED").
    bool valueIsEncoded() const;
    static bool valueIsEncoded(const Type& type) { return type.valueIsEncoded(); }
    // Group members named by the configuration.
    QStringList groupMembers() const;

    // The line: "GUI", the flags, the type, the name, the configuration, the prompt.
    QString getAsString() const;

    bool operator==(const Type& other) const = default;

private:
    QString type_;
    QStringList flags_;
    QString name_;
    QString config_;
    QString description_;
    bool withPrompt_ = false;
    bool withConfig_ = false;
    QString error_;
};

// A "DEFAULT_MACRO" or "DEFAULT_VALUE" line.
struct DefaultLine
{
    bool macro = true; // DEFAULT_MACRO (true) or DEFAULT_VALUE (false)
    QString name;
    QString value;
    bool withValue = true; // a blank follows the name
    bool operator==(const DefaultLine&) const = default;

    // Reads a default line; nullopt when the line is not one (error receives why when it starts
    // with a default keyword but has no name).
    static std::optional<DefaultLine> fromLine(const QString& line, QString* error = nullptr);
    QString toLine() const;
};

// Gives the configuration of an active parameter with each entry's activated names replaced by
// a key of activeMap (which lists the names the entry activates) and the "NAME=VALUE" parts
// moved to valuesToSet under the same key.
QString processActiveCfg(const QString& name, const Type& type, const QString& config,
                         QHash<QString, QList<QString>>& activeMap,
                         QHash<QString, QHash<QString, ValueToSet>>& valuesToSet);

// Forgets what was read from configuration files of the types (the file name empty: all of it).
void clearCfgFileCacheData(const QString& fileName);

} // namespace ui::param::def::guitype
