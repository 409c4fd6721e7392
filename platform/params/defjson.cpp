/*
 * Turns form and parameter definitions into JSON and back, each writer matched by a reader that
 * uses the same keys. Small toValue() and fromValue() overloads convert single values, Out and In
 * apply them to the keys of one object, and visitors choose the keys by settings type. Parameters
 * recurse: a group's members and a table's columns pass through holdersToJson() and
 * holdersFromJson(), which call the parameter functions again. A structural error travels up as
 * false or an empty optional, with its text in the error pointer if one was given.
 */
#include "defjson.h"

#include <QJsonDocument>

namespace ui::param::def::json {

namespace {

// --- Plain values ------------------------------------------------------------------------------

QJsonValue toValue(bool v)
{
    return v;
}
QJsonValue toValue(int v)
{
    return v;
}
QJsonValue toValue(double v)
{
    return v;
}
QJsonValue toValue(const QString& v)
{
    return v;
}
QJsonValue toValue(QChar v)
{
    return QString(v);
}
QJsonValue toValue(const QStringList& v)
{
    return QJsonArray::fromStringList(v);
}
QJsonValue toValue(const QList<int>& v)
{
    QJsonArray a;
    for (int i : v)
        a.append(i);
    return a;
}
QJsonValue toValue(const QSet<int>& v)
{
    // The iteration order of a QSet is not fixed, so the numbers are sorted to make equal sets
    // give equal JSON: {3, 1, 2} becomes [1, 2, 3].
    QList<int> sorted(v.begin(), v.end());
    std::sort(sorted.begin(), sorted.end());
    return toValue(sorted);
}
QJsonValue toValue(const QVariant& v)
{
    return QJsonValue::fromVariant(v);
}

// The fromValue() overloads do not report a mismatch: Qt's toBool(), toInt() and their like return
// false, 0, 0.0 or an empty string for a value of another type. The text "5" read as an int
// therefore gives 0.
void fromValue(const QJsonValue& j, bool& v)
{
    v = j.toBool();
}
void fromValue(const QJsonValue& j, int& v)
{
    // toInt() also gives 0 for a number that is not whole, such as 2.5.
    v = j.toInt();
}
void fromValue(const QJsonValue& j, double& v)
{
    v = j.toDouble();
}
void fromValue(const QJsonValue& j, QString& v)
{
    v = j.toString();
}
void fromValue(const QJsonValue& j, QChar& v)
{
    const QString s = j.toString();
    // Just the first UTF-16 unit counts, so "ab" gives 'a'. The check keeps s[0] from being read
    // on an empty string, which stands for the null character.
    v = s.isEmpty() ? QChar() : s[0];
}
void fromValue(const QJsonValue& j, QStringList& v)
{
    // The target may already hold default entries, so it is cleared before anything is added. A
    // value that is not an array leaves it empty, while an element that is not a string is kept as
    // an empty string, so the positions hold.
    v.clear();
    for (const QJsonValue& e : j.toArray())
        v.append(e.toString());
}
void fromValue(const QJsonValue& j, QList<int>& v)
{
    v.clear();
    for (const QJsonValue& e : j.toArray())
        v.append(e.toInt());
}
void fromValue(const QJsonValue& j, QSet<int>& v)
{
    v.clear();
    for (const QJsonValue& e : j.toArray())
        v.insert(e.toInt());
}
void fromValue(const QJsonValue& j, QVariant& v)
{
    // Without this test a JSON null would become a QVariant that holds a null pointer type and
    // counts as valid; here null and absent both give an invalid QVariant.
    v = j.isNull() || j.isUndefined() ? QVariant() : j.toVariant();
}

// Enumerations are stored by number, so the numeric value of each enumerator is part of the stored
// format: renumbering or reordering them changes the meaning of saved definitions. The constraint
// keeps this template from competing for types that are not enumerations.
template <typename E>
requires std::is_enum_v<E> QJsonValue toValue(E v)
{
    return int(v);
}
template <typename E>
requires std::is_enum_v<E>
void fromValue(const QJsonValue& j, E& v)
{
    v = E(j.toInt());
}

// Writes and reads the keys of one object.
struct Out
{
    // The object under construction. Callers also insert into it directly when a value needs a
    // converter of its own.
    QJsonObject o;
    template <typename T>
    void put(const char* key, const T& value)
    {
        o.insert(QLatin1String(key), toValue(value));
    }
    // An unset optional leaves the key out rather than writing null, and In::opt() relies on that
    // to tell unset from set.
    template <typename T>
    void opt(const char* key, const std::optional<T>& value)
    {
        if (value)
            put(key, *value);
    }
};

// Holds a reference, so the object being read must live at least as long as the reader. Callers
// keep nested objects in a named local for this.
struct In
{
    const QJsonObject& o;
    // An absent key leaves the target as it was, so the default that the settings type gave its
    // member survives. A key that is present overwrites it, even when its value has the wrong
    // type.
    template <typename T>
    void get(const char* key, T& value) const
    {
        const auto it = o.constFind(QLatin1String(key));
        if (it != o.constEnd())
            fromValue(*it, value);
    }
    // A present key sets the optional even if its JSON value is null: a null read for an int gives
    // 0, not an unset optional.
    template <typename T>
    void opt(const char* key, std::optional<T>& value) const
    {
        const auto it = o.constFind(QLatin1String(key));
        if (it == o.constEnd())
            return;
        T v{};
        fromValue(*it, v);
        value = v;
    }
    bool has(const char* key) const { return o.contains(QLatin1String(key)); }
    // An absent key or a value that is not an object gives an empty object, so nested reads then
    // find no keys and change nothing.
    QJsonObject object(const char* key) const { return o.value(QLatin1String(key)).toObject(); }
};

// --- Parameter or constant, dynamic properties ---------------------------------------------------

template <typename T>
QJsonValue porcToJson(const ParameterOrConstant<T>& v)
{
    // Index 0 of the variant is the reference to another parameter, index 1 the constant. A
    // reference to SIZE becomes {"parameter": "SIZE"}, while the constant 10 is written as plain
    // 10.
    if (v.index() == 0)
        return QJsonObject{{QStringLiteral("parameter"), std::get<0>(v)}};
    return toValue(std::get<1>(v));
}

template <typename T>
ParameterOrConstant<T> porcFromJson(const QJsonValue& j)
{
    // The "parameter" key is what marks a reference; a value without it, even if it is an object,
    // is converted as a constant of type T.
    if (j.isObject() && j.toObject().contains(QStringLiteral("parameter")))
        return makeParameterReference<T>(j.toObject().value(QStringLiteral("parameter")).toString());
    T v{};
    fromValue(j, v);
    return makeConstant<T>(v);
}

// This pair has to stand above the dynamic property templates that use it. ValueOverride is
// declared outside this unnamed namespace, so argument-dependent lookup would not find overloads
// declared in here after the templates.
QJsonValue toValue(const ValueOverride& v)
{
    return porcToJson(v.value);
}
void fromValue(const QJsonValue& j, ValueOverride& v)
{
    v.value = porcFromJson<QVariant>(j);
}

template <typename T>
QJsonObject dynamicToJson(const DynamicProperty<T>& p)
{
    // The first value is written in each case; the clauses, the default and the else value follow
    // when present. A bool property with first value true and nothing else becomes {"value":
    // true}.
    QJsonObject o{{QStringLiteral("value"), toValue(p.first())}};
    QJsonArray clauses;
    // Array order is clause order, which dynamicFromJson() restores by adding the clauses one at a
    // time.
    for (const ConditionClause<T>& clause : p.clauses())
        clauses.append(QJsonObject{{QStringLiteral("if"), conditionToJson(clause.condition)},
                                   {QStringLiteral("then"), toValue(clause.value)}});
    if (!clauses.isEmpty())
        o.insert(QStringLiteral("conditions"), clauses);
    if (p.defaultValue())
        o.insert(QStringLiteral("default"), toValue(*p.defaultValue()));
    if (p.elseValue())
        o.insert(QStringLiteral("else"), toValue(*p.elseValue()));
    return o;
}

template <typename T>
DynamicProperty<T> dynamicFromJson(const QJsonObject& o)
{
    DynamicProperty<T> p;
    // T{} starts from zero, false or empty, so an absent "value" key yields a defined first value.
    T first{};
    fromValue(o.value(QStringLiteral("value")), first);
    p.setFirst(first);
    for (const QJsonValue& c : o.value(QStringLiteral("conditions")).toArray()) {
        T value{};
        fromValue(c.toObject().value(QStringLiteral("then")), value);
        p.addClause(conditionFromJson(c.toObject().value(QStringLiteral("if"))), value);
    }
    // The key decides whether a default is set at all, so a stored false or 0 stays distinct from
    // having no default. The else value below follows the same rule.
    if (o.contains(QStringLiteral("default"))) {
        T v{};
        fromValue(o.value(QStringLiteral("default")), v);
        p.setDefaultValue(v);
    }
    if (o.contains(QStringLiteral("else"))) {
        T v{};
        fromValue(o.value(QStringLiteral("else")), v);
        p.setElseValue(v);
    }
    return p;
}

// The items form an array of key and value objects rather than one object, because a QJsonObject
// sorts its keys and holds each once; this way item order and repeated keys survive.
QJsonArray configurationToJson(const QList<ChoiceConfigurationItem>& items)
{
    QJsonArray a;
    for (const auto& item : items)
        a.append(QJsonObject{{QStringLiteral("key"), item.key}, {QStringLiteral("value"), porcToJson(item.value)}});
    return a;
}

QList<ChoiceConfigurationItem> configurationFromJson(const QJsonValue& j)
{
    QList<ChoiceConfigurationItem> items;
    for (const QJsonValue& e : j.toArray())
        items.append({e.toObject().value(QStringLiteral("key")).toString(),
                      porcFromJson<QString>(e.toObject().value(QStringLiteral("value")))});
    return items;
}

QJsonArray holdersToJson(const std::vector<ParamHolder>& holders)
{
    QJsonArray a;
    for (const ParamHolder& holder : holders)
        a.append(parameterToJson(*holder));
    return a;
}

// Stops at the first parameter that cannot be read. holders then keeps those read before it, so a
// caller must not use the list after false. An absent or non-array value counts as an empty list
// and succeeds.
bool holdersFromJson(const QJsonValue& j, std::vector<ParamHolder>& holders, QString* error)
{
    holders.clear();
    for (const QJsonValue& e : j.toArray()) {
        auto parameter = parameterFromJson(e.toObject(), error);
        if (!parameter)
            return false;
        holders.emplace_back(*parameter);
    }
    return true;
}

// --- Choice settings -----------------------------------------------------------------------------

QJsonObject choiceSetToJson(const ChoiceSettings::ChoiceSetSettings& settings)
{
    // The result has a single key, which names the choice set, and its value holds the fields.
    // UserDefinedChoiceSet has no branch below, so it gives an empty object under its key.
    Out out;
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            // S is the bare type: the decay strips the const reference that would make each
            // is_same_v comparison fail. The branches are resolved at compile time, so one branch
            // may use members that other alternatives lack.
            if constexpr (std::is_same_v<S, ChoiceSettings::AttributeSettings>) {
                out.opt("attributeNames", s.attributeNamesOptional());
                out.put("listSupport", s.listSupport());
                out.put("includeSourceFormatAttrs", s.includeSourceFormatAttrs());
                out.put("includeDestinationFormatAttrs", s.includeDestinationFormatAttrs());
                out.put("includeSourceUserAttrs", s.includeSourceUserAttrs());
                out.put("includeDestinationUserAttrs", s.includeDestinationUserAttrs());
                out.put("excludeIncoming", s.excludeIncoming());
                out.put("showIcon", s.showIcon());
            } else if constexpr (std::is_same_v<S, ChoiceSettings::CoordinateSystemSettings>) {
                out.put("reprojectionEngine", s.reprojectionEngine());
                out.put("allowReadCoordSysFromFeature", s.allowReadCoordSysFromFeature());
            } else if constexpr (std::is_same_v<S, ChoiceSettings::DbConnectionSettings>) {
                out.opt("family", s.familyOptional());
                out.opt("format", s.formatOptional());
            } else if constexpr (std::is_same_v<S, ChoiceSettings::DynamicObjectBrowserSettings>) {
                out.put("selection", s.selection());
                // A list of configuration items has no toValue() overload, so it goes straight
                // into the object through its own converter.
                if (s.configurationOptional())
                    out.o.insert(QStringLiteral("configuration"), configurationToJson(*s.configurationOptional()));
                out.put("saveObjectID", s.saveObjectID());
            } else if constexpr (std::is_same_v<S, ChoiceSettings::GeometryTransformationSettings>) {
                out.put("engine", s.engine());
                out.opt("sourceCoordSys", s.sourceCoordSysOptional());
                out.opt("destinationCoordSys", s.destinationCoordSysOptional());
                out.put("firstNumber", s.firstNumber());
                out.put("secondNumber", s.secondNumber());
            } else if constexpr (std::is_same_v<S, ChoiceSettings::ReaderValueSettings>) {
                out.put("valuesToUse", s.valuesToUse());
                // These fields may refer to another parameter, so they go through porcToJson()
                // instead of put().
                if (s.format)
                    out.o.insert(QStringLiteral("format"), porcToJson(*s.format));
                if (s.dataset)
                    out.o.insert(QStringLiteral("dataset"), porcToJson(*s.dataset));
                if (s.formatPrompt)
                    out.o.insert(QStringLiteral("formatPrompt"), porcToJson(*s.formatPrompt));
                // The inner object is written even when its feature type is unset: an empty object
                // still records that the attribute list settings exist.
                if (s.attributeListSettings) {
                    Out list;
                    list.opt("featureType", s.attributeListSettings->featureTypeOptional());
                    out.o.insert(QStringLiteral("attributeListSettings"), list.o);
                }
                out.opt("qrvVersionType", s.qrvVersionTypeOptional());
                if (s.configurationOptional())
                    out.o.insert(QStringLiteral("configuration"), configurationToJson(*s.configurationOptional()));
            } else if constexpr (std::is_same_v<S, ChoiceSettings::WebConnectionSettings>) {
                out.opt("services", s.servicesOptional());
                out.opt("excludedServices", s.excludedServicesOptional());
            }
        },
        settings);
    // choiceSetKey() supplies the name here and in choiceSetFromKey(), so the two directions use
    // the same names.
    return QJsonObject{{choiceSetKey(settings), out.o}};
}

template <std::size_t I = 0>
bool choiceSetFromKey(const QString& key, ChoiceSettings::ChoiceSetSettings& settings)
{
    if constexpr (I < std::variant_size_v<ChoiceSettings::ChoiceSetSettings>) {
        ChoiceSettings::ChoiceSetSettings candidate(std::in_place_index<I>);
        if (choiceSetKey(candidate) == key) {
            settings = candidate;
            return true;
        }
        return choiceSetFromKey<I + 1>(key, settings);
    }
    return false;
}

bool choiceSetFromJson(const QJsonObject& json, ChoiceSettings::ChoiceSetSettings& settings, QString* error)
{
    // An absent "choiceSetSettings" arrives here as an empty object, so leaving it out selects the
    // user-defined set and is not an error.
    if (json.isEmpty()) {
        settings = ChoiceSettings::UserDefinedChoiceSet();
        return true;
    }
    // Just the first key is read. QJsonObject keeps its keys sorted, so with several keys this is
    // the first in sort order and the rest are ignored.
    const QString key = json.begin().key();
    if (!choiceSetFromKey(key, settings)) {
        if (error)
            *error = QStringLiteral("unknown choice set '%1'").arg(key);
        return false;
    }
    const QJsonObject o = json.begin().value().toObject();
    const In in{o};
    // choiceSetFromKey() has already put the right alternative in place with its defaults, so this
    // visitor fills the fields of that one type; a field whose key is absent keeps its default.
    std::visit(
        [&](auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, ChoiceSettings::AttributeSettings>) {
                in.opt("attributeNames", s.attributeNames_);
                in.get("listSupport", s.listSupport_);
                in.get("includeSourceFormatAttrs", s.includeSourceFormatAttrs_);
                in.get("includeDestinationFormatAttrs", s.includeDestinationFormatAttrs_);
                in.get("includeSourceUserAttrs", s.includeSourceUserAttrs_);
                in.get("includeDestinationUserAttrs", s.includeDestinationUserAttrs_);
                in.get("excludeIncoming", s.excludeIncoming_);
                in.get("showIcon", s.showIcon_);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::CoordinateSystemSettings>) {
                in.get("reprojectionEngine", s.reprojectionEngine_);
                in.get("allowReadCoordSysFromFeature", s.allowReadCoordSysFromFeature_);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::DbConnectionSettings>) {
                in.opt("family", s.family_);
                in.opt("format", s.format_);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::DynamicObjectBrowserSettings>) {
                in.get("selection", s.selection_);
                // Presence is tested first because converting an absent value would set an empty
                // list where the optional has to stay unset.
                if (in.has("configuration"))
                    s.configuration_ = configurationFromJson(o.value(QStringLiteral("configuration")));
                in.get("saveObjectID", s.saveObjectID_);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::GeometryTransformationSettings>) {
                in.get("engine", s.engine_);
                in.opt("sourceCoordSys", s.sourceCoordSys_);
                in.opt("destinationCoordSys", s.destinationCoordSys_);
                in.get("firstNumber", s.firstNumber_);
                in.get("secondNumber", s.secondNumber_);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::ReaderValueSettings>) {
                in.get("valuesToUse", s.valuesToUse_);
                if (in.has("format"))
                    s.format = porcFromJson<QString>(o.value(QStringLiteral("format")));
                if (in.has("dataset"))
                    s.dataset = porcFromJson<QString>(o.value(QStringLiteral("dataset")));
                if (in.has("formatPrompt"))
                    s.formatPrompt = porcFromJson<QString>(o.value(QStringLiteral("formatPrompt")));
                if (in.has("attributeListSettings")) {
                    // Presence of the object sets the optional, whether or not it names a feature
                    // type, which matches what the writer stores.
                    ChoiceSettings::ReaderValueSettings::AttributeListSettings list;
                    const QJsonObject lo = in.object("attributeListSettings");
                    In{lo}.opt("featureType", list.featureType_);
                    s.attributeListSettings = list;
                }
                in.opt("qrvVersionType", s.qrvVersionType_);
                if (in.has("configuration"))
                    s.configuration_ = configurationFromJson(o.value(QStringLiteral("configuration")));
            } else if constexpr (std::is_same_v<S, ChoiceSettings::WebConnectionSettings>) {
                in.opt("services", s.services_);
                in.opt("excludedServices", s.excludedServices_);
            }
        },
        settings);
    return true;
}

QJsonObject choiceSettingsToJson(const ChoiceSettings& settings)
{
    QJsonObject o{{QStringLiteral("choiceSetSettings"), choiceSetToJson(settings.choiceSetSettings)}};
    // An unset list is left out and an empty one is written as [], so the reader can tell the two
    // apart.
    if (settings.include)
        o.insert(QStringLiteral("include"), QJsonArray::fromStringList(*settings.include));
    if (settings.exclude)
        o.insert(QStringLiteral("exclude"), QJsonArray::fromStringList(*settings.exclude));
    if (settings.sort)
        o.insert(QStringLiteral("sort"), int(*settings.sort));
    if (settings.choices) {
        QJsonArray choices;
        for (const ChoiceElement& element : *settings.choices) {
            QJsonObject c{{QStringLiteral("value"), element.value()}};
            if (element.displayOptional())
                c.insert(QStringLiteral("display"), *element.displayOptional());
            if (element.icon())
                c.insert(QStringLiteral("icon"), *element.icon());
            choices.append(c);
        }
        o.insert(QStringLiteral("choices"), choices);
    }
    return o;
}

std::optional<ChoiceSettings> choiceSettingsFromJson(const QJsonObject& o, QString* error)
{
    ChoiceSettings settings;
    const In in{o};
    // The choice set is the one part that can fail here. Its error text is already set at this
    // point, so the failure is simply passed on.
    if (!choiceSetFromJson(in.object("choiceSetSettings"), settings.choiceSetSettings, error))
        return std::nullopt;
    in.opt("include", settings.include);
    in.opt("exclude", settings.exclude);
    if (in.has("sort"))
        settings.sort = ChoiceSettings::SortMode(o.value(QStringLiteral("sort")).toInt());
    if (in.has("choices")) {
        QList<ChoiceElement> choices;
        for (const QJsonValue& e : o.value(QStringLiteral("choices")).toArray()) {
            const QJsonObject c = e.toObject();
            std::optional<QString> display;
            std::optional<QString> icon;
            if (c.contains(QStringLiteral("display")))
                display = c.value(QStringLiteral("display")).toString();
            if (c.contains(QStringLiteral("icon")))
                icon = c.value(QStringLiteral("icon")).toString();
            // Going through QVariant keeps a number given as the value: 5 becomes "5", where
            // toString() on the JSON value itself would give an empty string.
            choices.append(makeChoiceElement(c.value(QStringLiteral("value")).toVariant().toString(), display, icon));
        }
        settings.choices = choices;
    }
    return settings;
}

// --- Settings kinds ------------------------------------------------------------------------------

QJsonObject settingsToJson(const ParameterSettings& settings)
{
    // The kind is not part of this object; parameterToJson() stores the result under the key that
    // names the kind. The branches have to use the same keys as settingsFromJson(), since a key
    // written here and not read there would be lost without an error.
    Out out;
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, CheckboxSettings>) {
                out.put("checkedValue", s.checkedValue());
                out.put("uncheckedValue", s.uncheckedValue());
                out.put("textAlignRight", s.textAlignRight());
            } else if constexpr (std::is_same_v<S, ColorSettings>) {
                out.put("colorSpace", s.colorSpace());
                out.put("componentValueType", s.componentValueType());
                out.opt("valueFormat", s.valueFormatOptional());
                out.put("alpha", s.alpha());
            } else if constexpr (std::is_same_v<S, DatetimeSettings>) {
                out.put("datetimeFormat", s.datetimeFormat());
                out.put("milliseconds", s.milliseconds());
                out.put("timeZone", s.timeZone());
            } else if constexpr (std::is_same_v<S, DropdownSettings>) {
                out.put("editable", s.editable());
                out.put("lookup", s.lookup());
            } else if constexpr (std::is_same_v<S, DynamicFormSettings>) {
                out.put("formSource", s.formSource());
            } else if constexpr (std::is_same_v<S, FileSettings>) {
                out.put("supportsRead", s.supportsRead());
                out.put("allowURL", s.allowURL());
                out.put("pathItems", s.pathItems());
                out.put("selectMultiple", s.selectMultiple());
                out.put("validateExistence", s.validateExistence());
                QJsonArray filters;
                // Each filter has two fields, so the array is built by hand. It is written even
                // when there are no filters.
                for (const FileFilter& filter : s.filters())
                    filters.append(
                        QJsonObject{{QStringLiteral("description"), filter.description},
                                    {QStringLiteral("patterns"), QJsonArray::fromStringList(filter.patterns)}});
                out.o.insert(QStringLiteral("filters"), filters);
                out.put("isDefaultFilter", s.isDefaultFilter());
                out.opt("separate", s.separateOptional());
                out.opt("accessMode", s.accessModeOptional());
            } else if constexpr (std::is_same_v<S, GeometrySettings>) {
                out.put("geometryEncoding", s.geometryEncoding());
                out.put("supportedTypes", s.supportedTypes());
                // Four numbers in a fixed order, which the reader takes back by position.
                if (s.bounds)
                    out.o.insert(QStringLiteral("bounds"),
                                 QJsonArray{(*s.bounds)[0], (*s.bounds)[1], (*s.bounds)[2], (*s.bounds)[3]});
            } else if constexpr (std::is_same_v<S, GroupSettings>) {
                // Members are full parameter definitions, so a group inside a group nests in the
                // JSON in the same way.
                out.o.insert(QStringLiteral("members"), holdersToJson(s.members));
                out.put("horizontal", s.horizontal());
                out.put("style", s.style());
                out.opt("collapse", s.collapseOptional());
                if (s.expand)
                    out.o.insert(QStringLiteral("expand"), dynamicToJson(*s.expand));
                out.opt("delimiter", s.delimiterOptional());
                if (s.defaultParameter)
                    out.o.insert(QStringLiteral("defaultParameter"), dynamicToJson(*s.defaultParameter));
                // Written just for radio groups; the reader takes an absent key as false.
                if (s.isRadioParameter())
                    out.put("radioParameter", true);
            } else if constexpr (std::is_same_v<S, ListboxSettings>) {
                out.put("singleSelection", s.singleSelection());
                out.opt("allowOrdering", s.allowOrderingOptional());
                out.opt("delimiter", s.delimiterOptional());
            } else if constexpr (std::is_same_v<S, MultiSettings>) {
                out.put("delimiter", s.delimiter());
            } else if constexpr (std::is_same_v<S, NumberSettings>) {
                out.put("integerMultipleOf", s.integerMultipleOf());
                out.opt("sliderTickIncrement", s.sliderTickIncrementOptional());
                out.opt("minimum", s.minimumOptional());
                out.opt("minimumExclusive", s.minimumExclusiveOptional());
                out.opt("maximum", s.maximumOptional());
                out.opt("maximumExclusive", s.maximumExclusiveOptional());
                out.opt("multipleOf", s.multipleOfOptional());
                out.put("showSlider", s.showSlider());
            } else if constexpr (std::is_same_v<S, PasswordSettings>) {
                out.put("showConfirm", s.showConfirm());
                out.put("allowEmpty", s.allowEmpty());
                out.put("minimumLength", s.minimumLength());
                out.put("requireMixedCase", s.requireMixedCase());
                out.put("minimumDigitsOrSymbols", s.minimumDigitsOrSymbols());
                out.put("rejectBlanks", s.rejectBlanks());
            } else if constexpr (std::is_same_v<S, RadioSettings>) {
                out.put("horizontal", s.horizontal());
            } else if constexpr (std::is_same_v<S, RangeSettings>) {
                out.put("minimum", s.minimum());
                out.put("maximum", s.maximum());
                out.put("decimals", s.decimals());
                out.put("showValue", s.showValue());
                out.put("increment", s.increment());
            } else if constexpr (std::is_same_v<S, TableSettings>) {
                // Table columns are parameters too and take the same recursive path as group
                // members.
                out.o.insert(QStringLiteral("columns"), holdersToJson(s.columns));
                out.opt("columnDisplayOrder", s.columnDisplayOrder);
                out.opt("columnsToHide", s.columnsToHide);
                out.opt("autoNums", s.autoNums);
                out.opt("collapseFromColumn", s.collapseFromColumnOptional());
                out.opt("columnToStretch", s.columnToStretchOptional());
                if (s.importSettings) {
                    Out import;
                    import.put("columns", s.importSettings->columns);
                    import.opt("defaultAttrParamName", s.importSettings->defaultAttrParamNameOptional());
                    out.o.insert(QStringLiteral("importSettings"), import.o);
                }
                out.put("allowRowMove", s.allowRowMove());
                out.put("bottomToolbarImport", s.userFacingBottomToolbarImport());
                out.opt("inlineTable", s.inlineTableOptional());
                out.opt("excludeFromDialogValidation", s.excludeFromDialogValidationOptional());
                out.opt("explicitSupportedValues", s.explicitSupportedValuesOptional());
                out.opt("rowDelimiter", s.rowDelimiterOptional());
                out.opt("columnDelimiter", s.columnDelimiterOptional());
                out.opt("alternativeColumnDelimiter", s.alternativeColumnDelimiterOptional());
                out.opt("rowKeyword", s.rowKeywordOptional());
                out.opt("attributesToExpose", s.attributesToExposeOptional());
            } else if constexpr (std::is_same_v<S, TextSettings>) {
                // The editor is stored as its position in the EditorSettings variant, so the order
                // of the alternatives there is part of the stored format. The editor-specific keys
                // that follow belong to that one editor.
                out.put("editor", int(s.editorSettings.index()));
                if (const auto* regex = std::get_if<RegexSettings>(&s.editorSettings)) {
                    Out r;
                    if (regex->useRegex)
                        r.o.insert(QStringLiteral("useRegex"), dynamicToJson(*regex->useRegex));
                    if (regex->caseSensitive)
                        r.o.insert(QStringLiteral("caseSensitive"), porcToJson(*regex->caseSensitive));
                    r.opt("testString", regex->testStringOptional());
                    out.o.insert(QStringLiteral("regexSettings"), r.o);
                } else if (const auto* sql = std::get_if<SqlSettings>(&s.editorSettings)) {
                    Out q;
                    q.opt("connectionParameter", sql->connectionParameterOptional());
                    q.opt("formatParameter", sql->formatParameterOptional());
                    q.put("mode", sql->mode());
                    out.o.insert(QStringLiteral("sqlSettings"), q.o);
                } else if (const auto* xq = std::get_if<XQuerySettings>(&s.editorSettings)) {
                    Out x;
                    x.put("getFunctions", xq->getFunctions());
                    x.put("processFunctions", xq->processFunctions());
                    x.put("setFunctions", xq->setFunctions());
                    x.put("geometryFunctions", xq->geometryFunctions());
                    x.put("sampleGeneration", xq->sampleGeneration());
                    x.put("json", xq->json());
                    out.o.insert(QStringLiteral("xquerySettings"), x.o);
                } else if (const auto* plain = std::get_if<PlainTextSettings>(&s.editorSettings)) {
                    // Plain text and URL editors put their fields beside the common ones, while
                    // the regex, SQL and XQuery editors have nested objects of their own. The
                    // reader has to follow the same layout.
                    out.put("trimWhitespace", plain->trimWhitespace());
                    out.put("showArithmeticEditor", plain->showArithmeticEditor());
                } else if (const auto* url = std::get_if<UrlSettings>(&s.editorSettings)) {
                    out.opt("schemes", url->schemesOptional());
                }
                out.opt("showEditButton", s.showEditButtonOptional());
                out.put("showInlineEditor", s.showInlineEditor());
                out.put("multiline", s.multiline());
                out.put("runnable", s.runnable());
            } else if constexpr (std::is_same_v<S, TreeSettings>) {
                out.put("singleSelection", s.singleSelection());
                // An unset list and an empty list differ: the first has no key, the second is
                // stored as [].
                if (s.nodesToExpand) {
                    QJsonArray nodes;
                    for (const auto& node : *s.nodesToExpand)
                        nodes.append(porcToJson(node));
                    out.o.insert(QStringLiteral("nodesToExpand"), nodes);
                }
                if (s.defaultFilter)
                    out.o.insert(QStringLiteral("defaultFilter"), porcToJson(*s.defaultFilter));
                out.opt("delimiter", s.delimiterOptional());
                // The key is "maxDepth", although the member is called maxDepthValue; the reader
                // uses the same shorter key.
                if (s.maxDepthValue)
                    out.o.insert(QStringLiteral("maxDepth"), porcToJson(*s.maxDepthValue));
                out.put("nodeDelimiter", s.nodeDelimiter());
            }
        },
        settings);
    return out.o;
}

// Turns a run-time index into the compile-time one that emplace<I>() needs. For index 2 the steps
// with I = 0 and I = 1 do not match, and I = 2 emplaces that alternative with its defaults. A
// negative or too large index runs to the end, returns false and leaves settings alone.
template <std::size_t I = 0>
bool settingsFromIndex(int index, ParameterSettings& settings)
{
    if constexpr (I < std::variant_size_v<ParameterSettingsVariant>) {
        if (int(I) == index) {
            settings.emplace<I>();
            return true;
        }
        return settingsFromIndex<I + 1>(index, settings);
    }
    return false;
}

// Works like settingsFromIndex() but reports nothing: an index that fits no alternative leaves the
// editor as it was.
template <std::size_t I = 0>
void textEditorFromIndex(int index, TextSettings::EditorSettings& editor)
{
    if constexpr (I < std::variant_size_v<TextSettings::EditorSettings>) {
        if (int(I) == index)
            editor.emplace<I>();
        else
            textEditorFromIndex<I + 1>(index, editor);
    }
}

// settings must already hold the alternative to be read, since the visitor fills the current one
// and does not choose it; parameterFromJson() calls settingsFromIndex() first for that. The result
// is false just when a nested group member or table column fails.
bool settingsFromJson(const QJsonObject& o, ParameterSettings& settings, QString* error)
{
    const In in{o};
    bool ok = true;
    std::visit(
        [&](auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, CheckboxSettings>) {
                in.get("checkedValue", s.checkedValue_);
                in.get("uncheckedValue", s.uncheckedValue_);
                in.get("textAlignRight", s.textAlignRight_);
            } else if constexpr (std::is_same_v<S, ColorSettings>) {
                in.get("colorSpace", s.colorSpace_);
                in.get("componentValueType", s.componentValueType_);
                in.opt("valueFormat", s.valueFormat_);
                in.get("alpha", s.alpha_);
            } else if constexpr (std::is_same_v<S, DatetimeSettings>) {
                in.get("datetimeFormat", s.datetimeFormat_);
                in.get("milliseconds", s.milliseconds_);
                in.get("timeZone", s.timeZone_);
            } else if constexpr (std::is_same_v<S, DropdownSettings>) {
                in.get("editable", s.editable_);
                in.get("lookup", s.lookup_);
            } else if constexpr (std::is_same_v<S, DynamicFormSettings>) {
                in.get("formSource", s.formSource_);
            } else if constexpr (std::is_same_v<S, FileSettings>) {
                in.get("supportsRead", s.supportsRead_);
                in.get("allowURL", s.allowURL_);
                in.get("pathItems", s.pathItems_);
                in.get("selectMultiple", s.selectMultiple_);
                in.get("validateExistence", s.validateExistence_);
                QList<FileFilter> filters;
                for (const QJsonValue& f : o.value(QStringLiteral("filters")).toArray()) {
                    FileFilter filter;
                    filter.description = f.toObject().value(QStringLiteral("description")).toString();
                    fromValue(f.toObject().value(QStringLiteral("patterns")), filter.patterns);
                    filters.append(filter);
                }
                // Called in each case, so without a "filters" key it receives an empty list,
                // whereas the get() calls around it skip an absent key.
                s.set_filters(filters);
                in.get("isDefaultFilter", s.isDefaultFilter_);
                in.opt("separate", s.separate_);
                in.opt("accessMode", s.accessMode_);
            } else if constexpr (std::is_same_v<S, GeometrySettings>) {
                in.get("geometryEncoding", s.geometryEncoding_);
                in.get("supportedTypes", s.supportedTypes_);
                if (in.has("bounds")) {
                    const QJsonArray b = o.value(QStringLiteral("bounds")).toArray();
                    s.bounds = std::array<double, 4>{b.at(0).toDouble(), b.at(1).toDouble(), b.at(2).toDouble(),
                                                     b.at(3).toDouble()};
                }
            } else if constexpr (std::is_same_v<S, GroupSettings>) {
                // A failed member does not stop the remaining reads; ok carries the failure to the
                // end, where the caller drops the half-filled settings.
                ok = holdersFromJson(o.value(QStringLiteral("members")), s.members, error);
                in.get("horizontal", s.horizontal_);
                in.get("style", s.style_);
                in.opt("collapse", s.collapse_);
                // The type argument has to match the value type of the property, as it decides how
                // "value", "then", "default" and "else" are converted.
                if (in.has("expand"))
                    s.expand = dynamicFromJson<bool>(in.object("expand"));
                in.opt("delimiter", s.delimiter_);
                if (in.has("defaultParameter"))
                    s.defaultParameter = dynamicFromJson<QString>(in.object("defaultParameter"));
                // toBool() gives false for an absent key, so extraSettings is changed just for a
                // stored true.
                if (o.value(QStringLiteral("radioParameter")).toBool())
                    s.extraSettings = GroupSettings::RadioParameterSettings();
            } else if constexpr (std::is_same_v<S, ListboxSettings>) {
                in.get("singleSelection", s.singleSelection_);
                in.opt("allowOrdering", s.allowOrdering_);
                in.opt("delimiter", s.delimiter_);
            } else if constexpr (std::is_same_v<S, MultiSettings>) {
                in.get("delimiter", s.delimiter_);
            } else if constexpr (std::is_same_v<S, NumberSettings>) {
                in.get("integerMultipleOf", s.integerMultipleOf_);
                in.opt("sliderTickIncrement", s.sliderTickIncrement_);
                in.opt("minimum", s.minimum_);
                in.opt("minimumExclusive", s.minimumExclusive_);
                in.opt("maximum", s.maximum_);
                in.opt("maximumExclusive", s.maximumExclusive_);
                in.opt("multipleOf", s.multipleOf_);
                in.get("showSlider", s.showSlider_);
            } else if constexpr (std::is_same_v<S, PasswordSettings>) {
                in.get("showConfirm", s.showConfirm_);
                in.get("allowEmpty", s.allowEmpty_);
                in.get("minimumLength", s.minimumLength_);
                in.get("requireMixedCase", s.requireMixedCase_);
                in.get("minimumDigitsOrSymbols", s.minimumDigitsOrSymbols_);
                in.get("rejectBlanks", s.rejectBlanks_);
            } else if constexpr (std::is_same_v<S, RadioSettings>) {
                in.get("horizontal", s.horizontal_);
            } else if constexpr (std::is_same_v<S, RangeSettings>) {
                in.get("minimum", s.minimum_);
                in.get("maximum", s.maximum_);
                in.get("decimals", s.decimals_);
                in.get("showValue", s.showValue_);
                in.get("increment", s.increment_);
            } else if constexpr (std::is_same_v<S, TableSettings>) {
                // As with group members, an error in a column is kept in ok while the other fields
                // are still read.
                ok = holdersFromJson(o.value(QStringLiteral("columns")), s.columns, error);
                in.opt("columnDisplayOrder", s.columnDisplayOrder);
                in.opt("columnsToHide", s.columnsToHide);
                in.opt("autoNums", s.autoNums);
                in.opt("collapseFromColumn", s.collapseFromColumn_);
                in.opt("columnToStretch", s.columnToStretch_);
                // The import settings are read into a local and assigned whole, so the optional is
                // set exactly when the key exists, even if the object under it is empty.
                if (in.has("importSettings")) {
                    TableSettings::ImportSettings import;
                    const QJsonObject io = in.object("importSettings");
                    In{io}.get("columns", import.columns);
                    In{io}.opt("defaultAttrParamName", import.defaultAttrParamName_);
                    s.importSettings = import;
                }
                in.get("allowRowMove", s.allowRowMove_);
                in.get("bottomToolbarImport", s.userFacingBottomToolbarImport_);
                in.opt("inlineTable", s.inlineTable_);
                in.opt("excludeFromDialogValidation", s.excludeFromDialogValidation_);
                in.opt("explicitSupportedValues", s.explicitSupportedValues_);
                in.opt("rowDelimiter", s.rowDelimiter_);
                in.opt("columnDelimiter", s.columnDelimiter_);
                in.opt("alternativeColumnDelimiter", s.alternativeColumnDelimiter_);
                in.opt("rowKeyword", s.rowKeyword_);
                in.opt("attributesToExpose", s.attributesToExpose_);
            } else if constexpr (std::is_same_v<S, TextSettings>) {
                // Zero is the first alternative of the variant, which is what a definition without
                // an "editor" key gets.
                int editor = 0;
                in.get("editor", editor);
                // Must run before the get_if() chain: the chain looks at which editor is active
                // and reads the fields of that one.
                textEditorFromIndex(editor, s.editorSettings);
                if (auto* regex = std::get_if<RegexSettings>(&s.editorSettings)) {
                    // When the nested object is absent, r is empty and the regex settings stay at
                    // their defaults. The SQL and XQuery branches behave the same way.
                    const QJsonObject r = in.object("regexSettings");
                    if (r.contains(QStringLiteral("useRegex")))
                        regex->useRegex = dynamicFromJson<bool>(r.value(QStringLiteral("useRegex")).toObject());
                    if (r.contains(QStringLiteral("caseSensitive")))
                        regex->caseSensitive = porcFromJson<bool>(r.value(QStringLiteral("caseSensitive")));
                    In{r}.opt("testString", regex->testString_);
                } else if (auto* sql = std::get_if<SqlSettings>(&s.editorSettings)) {
                    const QJsonObject q = in.object("sqlSettings");
                    In{q}.opt("connectionParameter", sql->connectionParameter_);
                    In{q}.opt("formatParameter", sql->formatParameter_);
                    In{q}.get("mode", sql->mode_);
                } else if (auto* xq = std::get_if<XQuerySettings>(&s.editorSettings)) {
                    const QJsonObject x = in.object("xquerySettings");
                    In{x}.get("getFunctions", xq->getFunctions_);
                    In{x}.get("processFunctions", xq->processFunctions_);
                    In{x}.get("setFunctions", xq->setFunctions_);
                    In{x}.get("geometryFunctions", xq->geometryFunctions_);
                    In{x}.get("sampleGeneration", xq->sampleGeneration_);
                    In{x}.get("json", xq->json_);
                } else if (auto* plain = std::get_if<PlainTextSettings>(&s.editorSettings)) {
                    in.get("trimWhitespace", plain->trimWhitespace_);
                    in.get("showArithmeticEditor", plain->showArithmeticEditor_);
                } else if (auto* url = std::get_if<UrlSettings>(&s.editorSettings)) {
                    in.opt("schemes", url->schemes_);
                }
                in.opt("showEditButton", s.showEditButton_);
                in.get("showInlineEditor", s.showInlineEditor_);
                in.get("multiline", s.multiline_);
                in.get("runnable", s.runnable_);
            } else if constexpr (std::is_same_v<S, TreeSettings>) {
                in.get("singleSelection", s.singleSelection_);
                // The optional is set even for an empty array, which keeps the difference between
                // an empty list and none.
                if (in.has("nodesToExpand")) {
                    QList<ParameterOrConstant<QString>> nodes;
                    for (const QJsonValue& n : o.value(QStringLiteral("nodesToExpand")).toArray())
                        nodes.append(porcFromJson<QString>(n));
                    s.nodesToExpand = nodes;
                }
                if (in.has("defaultFilter"))
                    s.defaultFilter = porcFromJson<QString>(o.value(QStringLiteral("defaultFilter")));
                in.opt("delimiter", s.delimiter_);
                // The depth can be a reference as well as a number: 3 is read as a constant,
                // {"parameter": "DEPTH"} as a reference.
                if (in.has("maxDepth"))
                    s.maxDepthValue = porcFromJson<int>(o.value(QStringLiteral("maxDepth")));
                in.get("nodeDelimiter", s.nodeDelimiter_);
            }
        },
        settings);
    return ok;
}

// Indexed by Parameter::LiteralType, so the names have to stay in the order of its enumerators. A
// further entry also needs the loop bound of 3 in parameterFromJson() raised, or it would be
// written but not recognised on reading.
const char* const kLiteralTypes[] = {"string", "stringEncoded", "stringEncodedParts"};

} // namespace

// Name, prompt, value type and the settings object are written for each parameter. The other keys
// appear when they carry something, and parameterFromJson() reads their absence as unset or
// default.
QJsonObject parameterToJson(const Parameter& parameter)
{
    Out out;
    out.put("name", parameter.name());
    out.put("prompt", parameter.prompt());
    // The reader assumes true when the key is absent, so just false needs storing.
    if (!parameter.showLabel())
        out.put("showPrompt", false);
    out.put("valueType", QString::fromLatin1(kLiteralTypes[int(parameter.literalType())]));
    // The key itself tells the kind of the parameter; the reader finds it by testing each key with
    // settingsIndexForKey().
    out.o.insert(parameter.typeKey(), settingsToJson(parameter.settings()));
    // The default is stored with its own JSON type: a QVariant holding the number 5 is written as
    // 5, not as "5".
    if (parameter.defaultValue())
        out.o.insert(QStringLiteral("defaultValue"), QJsonValue::fromVariant(*parameter.defaultValue()));
    out.opt("required", parameter.required());
    if (parameter.supportedValueTypesOptional())
        out.put("supportedValueTypes", int(*parameter.supportedValueTypesOptional()));
    if (parameter.deprecatedFlags()) {
        // Sorted for the same reason as the integer sets: the output then depends on the flags
        // alone and not on the order in which the set yields them.
        QList<int> flags;
        for (auto flag : *parameter.deprecatedFlags())
            flags.append(int(flag));
        std::sort(flags.begin(), flags.end());
        out.put("deprecatedFlags", flags);
    }
    if (parameter.choiceSettings())
        out.o.insert(QStringLiteral("choiceSettings"), choiceSettingsToJson(*parameter.choiceSettings()));
    if (const auto& expression = parameter.expressionSettings()) {
        Out e;
        e.opt("inputPorts", expression->inputPorts);
        e.opt("supportsConditionals", expression->supportsConditionalsOptional());
        e.opt("supportsArithmetic", expression->supportsArithmeticOptional());
        e.opt("subsequentFeatures", expression->subsequentFeaturesOptional());
        e.opt("priorFeatures", expression->priorFeaturesOptional());
        out.o.insert(QStringLiteral("expressionSettings"), e.o);
    }
    // The shared object is created when at least one of the two properties exists, so no empty
    // "dynamicProperties" is written.
    if (parameter.visibility() || parameter.setValueProperty()) {
        QJsonObject dynamic;
        if (parameter.visibility())
            dynamic.insert(QStringLiteral("visibility"), dynamicToJson(*parameter.visibility()));
        if (parameter.setValueProperty())
            dynamic.insert(QStringLiteral("setValue"), dynamicToJson(*parameter.setValueProperty()));
        out.o.insert(QStringLiteral("dynamicProperties"), dynamic);
    }
    return out.o;
}

// Needs a string name and exactly one settings key; broken nested parameters or an unknown choice
// set make it fail as well. On failure the result is empty and the half-built parameter is
// discarded.
std::optional<Parameter> parameterFromJson(const QJsonObject& json, QString* error)
{
    Parameter parameter;
    const In in{json};
    // The type is what is tested, so an empty string passes as a name.
    if (!json.value(QStringLiteral("name")).isString()) {
        if (error)
            *error = QStringLiteral("parameter without a name");
        return std::nullopt;
    }
    parameter.setName(json.value(QStringLiteral("name")).toString());
    parameter.setPrompt(json.value(QStringLiteral("prompt")).toString());
    parameter.setShowLabel(json.value(QStringLiteral("showPrompt")).toBool(true));
    // An absent value type means "string". A text that matches none of the three names leaves the
    // literal type as the new Parameter had it.
    const QString valueType = json.value(QStringLiteral("valueType")).toString(QStringLiteral("string"));
    for (int i = 0; i < 3; ++i)
        if (valueType == QLatin1String(kLiteralTypes[i]))
            parameter.setLiteralType(Parameter::LiteralType(i));

    int kinds = 0;
    // A key that is no settings kind gives a negative index and is skipped, so unknown keys are
    // ignored rather than refused.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const int index = settingsIndexForKey(it.key());
        if (index < 0)
            continue;
        ++kinds;
        ParameterSettings settings;
        // The index is used as a position in the variant, so settingsIndexForKey() has to number
        // the kinds in the order of the variant's alternatives.
        settingsFromIndex(index, settings);
        if (!settingsFromJson(it.value().toObject(), settings, error))
            return std::nullopt;
        parameter.setSettings(settings);
    }
    // Counted over the whole object so that both zero and two kinds are refused. With two, the
    // settings of the later key would have replaced those of the earlier one.
    if (kinds != 1) {
        if (error)
            *error = QStringLiteral("parameter '%1' must have exactly one settings kind").arg(parameter.name());
        return std::nullopt;
    }
    if (in.has("defaultValue"))
        parameter.setDefaultValue(json.value(QStringLiteral("defaultValue")).toVariant());
    // True, false and unset are three different states. The optional starts unset and stays so
    // when the key is absent.
    std::optional<bool> required;
    in.opt("required", required);
    parameter.setRequired(required);
    // The writer casts this value to int; the cast back to unsigned restores the same bits.
    if (in.has("supportedValueTypes"))
        parameter.setSupportedValueTypes(unsigned(json.value(QStringLiteral("supportedValueTypes")).toInt()));
    if (in.has("deprecatedFlags")) {
        QSet<Parameter::DeprecatedFlag> flags;
        for (const QJsonValue& f : json.value(QStringLiteral("deprecatedFlags")).toArray())
            flags.insert(Parameter::DeprecatedFlag(f.toInt()));
        parameter.setDeprecatedFlags(flags);
    }
    if (in.has("choiceSettings")) {
        // An unknown choice set makes the whole parameter fail, and the error text has been set by
        // the time the call returns.
        auto choices = choiceSettingsFromJson(in.object("choiceSettings"), error);
        if (!choices)
            return std::nullopt;
        parameter.setChoiceSettings(choices);
    }
    if (in.has("expressionSettings")) {
        ExpressionSettings expression;
        const QJsonObject e = in.object("expressionSettings");
        const In ein{e};
        ein.opt("inputPorts", expression.inputPorts);
        ein.opt("supportsConditionals", expression.supportsConditionals_);
        ein.opt("supportsArithmetic", expression.supportsArithmetic_);
        ein.opt("subsequentFeatures", expression.subsequentFeatures_);
        ein.opt("priorFeatures", expression.priorFeatures_);
        parameter.setExpressionSettings(expression);
    }
    // An absent key gives an empty object here, so both tests below fail and neither property is
    // set.
    const QJsonObject dynamic = in.object("dynamicProperties");
    if (dynamic.contains(QStringLiteral("visibility")))
        parameter.setVisibility(
            dynamicFromJson<ParamVisibilityState>(dynamic.value(QStringLiteral("visibility")).toObject()));
    // ValueOverride is read through its own fromValue(), so each value of this property may be a
    // constant or a reference to a parameter.
    if (dynamic.contains(QStringLiteral("setValue")))
        parameter.setSetValueProperty(
            dynamicFromJson<ValueOverride>(dynamic.value(QStringLiteral("setValue")).toObject()));
    return parameter;
}

// The templates are local to this source, so these four functions make them available to other
// code for bool and int properties.
QJsonObject dynamicPropertyToJson(const DynamicProperty<bool>& property)
{
    return dynamicToJson(property);
}
QJsonObject dynamicPropertyToJson(const DynamicProperty<int>& property)
{
    return dynamicToJson(property);
}
DynamicProperty<bool> boolPropertyFromJson(const QJsonObject& json)
{
    return dynamicFromJson<bool>(json);
}
DynamicProperty<int> intPropertyFromJson(const QJsonObject& json)
{
    return dynamicFromJson<int>(json);
}

// "parameters" is written even for a form without any, whereas the title appears just when set; an
// empty title therefore stays distinct from no title.
QJsonObject formToJson(const Form& form)
{
    QJsonObject o;
    if (form.title())
        o.insert(QStringLiteral("title"), *form.title());
    o.insert(QStringLiteral("parameters"), holdersToJson(form.parameters()));
    return o;
}

// An absent "parameters" key gives an empty form, not an error, but one bad parameter at any depth
// makes the whole form fail.
std::optional<Form> formFromJson(const QJsonObject& json, QString* error)
{
    Form form;
    if (json.contains(QStringLiteral("title")))
        form.setTitle(json.value(QStringLiteral("title")).toString());
    // Reads straight into the list of the new form. On failure that form is dropped, so the caller
    // does not see a partial list.
    if (!holdersFromJson(json.value(QStringLiteral("parameters")), form.parameters(), error))
        return std::nullopt;
    return form;
}

// formatting is compared with Compact alone, so each other number gives indented text.
QByteArray toJsonByteArray(const Form& form, int formatting)
{
    return QJsonDocument(formToJson(form))
        .toJson(formatting == Compact ? QJsonDocument::Compact : QJsonDocument::Indented);
}

QByteArray toJsonByteArray(const Parameter& parameter, int formatting)
{
    return QJsonDocument(parameterToJson(parameter))
        .toJson(formatting == Compact ? QJsonDocument::Compact : QJsonDocument::Indented);
}

// Tells two failures apart: text that is not JSON reports the offset and Qt's message, while valid
// JSON of another shape, such as [], reports that an object is needed. Errors inside the form
// itself come from formFromJson().
std::optional<Form> formFromJsonByteArray(const QByteArray& data, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError
                ? QStringLiteral("JSON error at offset %1: %2").arg(parseError.offset).arg(parseError.errorString())
                : QStringLiteral("a form must be a JSON object");
        return std::nullopt;
    }
    return formFromJson(document.object(), error);
}

} // namespace ui::param::def::json
