/*
 * Tells how two parameter definitions differ in the configuration of their kind and in their
 * conditional visibility. compareConfiguration first rejects definitions whose variants hold
 * nothing, then compares type, choice and expression settings as wholes and returns nothing when
 * all three agree. Otherwise it visits the before side's variants and collects row numbers
 * wherever the after side holds the same alternative. A row number has a meaning only together
 * with the kind it was collected for. Where several getters share one row, they are first folded
 * into a single named value, so that the row is compared once.
 */
#include "parameterdefinitioncomparison.h"

#include "comparisonerror.h"

#include "params/defparameter.h"

#include <cmath>
#include <variant>

namespace ui::wksp::diff {

// The helpers see the definition library's names through their own namespace only, so that
// nothing leaks into the files built together with this one.
namespace pdcdetail {

using namespace ui::param::def;

// Numbers are compared as floating-point values; a value that is not a number differs from all.
bool pdcNumbersDiffer(double a, double b)
{
    // There is no tolerance: 0.1 + 0.2 and 0.3 differ, while 0.0 and -0.0 are equal.
    if (std::isnan(a) || std::isnan(b))
        return true;
    return a != b;
}

// Takes whatever numeric type a getter returns and compares it as double, adding the row number on
// a difference.
template <typename T>
void pdcNumber(const T& a, const T& b, QList<int>& indices, int index)
{
    if (pdcNumbersDiffer(double(a), double(b)))
        indices.append(index);
}

void pdcOptionalNumber(const std::optional<double>& a, const std::optional<double>& b, QList<int>& indices, int index)
{
    // A value set on one side alone is a difference, even if it is 0. The first test also protects
    // the second: once both sides agree on being set, a set `a` means that *b can be read.
    if (a.has_value() != b.has_value() || (a && pdcNumbersDiffer(*a, *b)))
        indices.append(index);
}

// Folds the format and the milliseconds flag into the one value their row stands for. With format
// 0 the flag is ignored, so toggling it there yields no row, although the settings as a whole may
// still compare unequal.
QString pdcDatetimeFormatName(const DatetimeSettings& s)
{
    if (s.datetimeFormat() == 0)
        return QStringLiteral("TimeFormat::DateOnly");
    return s.milliseconds() ? QStringLiteral("TimeFormat::DatetimeWithMilliseconds")
                            : QStringLiteral("TimeFormat::Datetime");
}

// Multiple selection outranks the existence check: with selectMultiple() on, a change of
// validateExistence() gives the same name and no row.
QString pdcPathSelectionName(const FileSettings& s)
{
    if (s.selectMultiple())
        return QStringLiteral("PathSelection::MultiplePaths");
    return s.validateExistence() ? QStringLiteral("PathSelection::ExistingPath")
                                 : QStringLiteral("PathSelection::SinglePath");
}

// Turns two flags into one of four names, so that changing both flags at once still concerns one
// row.
QString pdcInclusionName(bool source, bool destination)
{
    if (source && destination)
        return QStringLiteral("IncludeAttributes::Both");
    if (source)
        return QStringLiteral("IncludeAttributes::Source");
    if (destination)
        return QStringLiteral("IncludeAttributes::Destination");
    return QStringLiteral("IncludeAttributes::None");
}

// Category of each text kind, in the order of TextSettings::EditorSettings.
int pdcTextCategory(std::size_t kind)
{
    // Indexed by the position of the alternative in the variant, so adding or reordering
    // alternatives there means changing this table in step. Positions 3 and 4, for example, both
    // give category 1, while position 10 gives 3. A position past the 17 entries falls back to 1.
    static constexpr int categories[] = {0, 5, 2, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 4, 6, 1};
    return kind < std::size(categories) ? categories[kind] : 1;
}

// Works out which editor display applies. For the first text kind the flags count only if the
// literal type is StringEncoded; otherwise the answer is a plain line edit whatever they say. The
// inline editor outranks the edit button when both flags are on.
QString pdcEditorDisplayName(const Parameter& definition, const TextSettings& text)
{
    if (definition.literalType() != Parameter::LiteralType::StringEncoded && text.editorSettings.index() == 0)
        return QStringLiteral("EditorDisplayOptions::LineEditOnly");
    if (text.showInlineEditor())
        return QStringLiteral("EditorDisplayOptions::InlineEditor");
    if (text.showEditButton())
        return QStringLiteral("EditorDisplayOptions::LineEditWithButton");
    return QStringLiteral("EditorDisplayOptions::LineEditOnly");
}

// One shared default object stands in for absent choice settings. Being static, it can be returned
// by reference and stays valid after the call. Absent settings therefore compare equal to settings
// left at their defaults.
const ChoiceSettings& pdcEmptyChoiceSettings()
{
    static const ChoiceSettings empty;
    return empty;
}

const ExpressionSettings& pdcEmptyExpressionSettings()
{
    static const ExpressionSettings empty;
    return empty;
}

const ChoiceSettings& pdcChoices(const Parameter& p)
{
    return p.choiceSettings() ? *p.choiceSettings() : pdcEmptyChoiceSettings();
}

// Runs before any comparison because a std::variant left without a value would make std::visit
// throw std::bad_variant_access, and two such variants would even compare equal. The error thrown
// here names the parameter instead. Absent choice settings are allowed.
void pdcRequireSettings(const Parameter& p)
{
    if (p.settings().valueless_by_exception())
        throw ComparisonError(QString(), QStringLiteral("parameter \"%1\"").arg(p.name()),
                              QStringLiteral("its definition holds no settings"));
    if (p.choiceSettings() && p.choiceSettings()->choiceSetSettings.valueless_by_exception())
        throw ComparisonError(QString(), QStringLiteral("parameter \"%1\"").arg(p.name()),
                              QStringLiteral("its choice settings hold no choice kind"));
}

// Collects the differences of two text parameters. Beside the row numbers from 0 up it uses two
// negative entries: -1 for a changed text kind and -2 for a changed editor display. Two URL
// settings are handled apart, and a runnable side ends the comparison early. With kinds 3 and 4,
// both of category 1, the list gets -1, perhaps -2, and no row.
void pdcCompareText(const Parameter& beforeDef, const TextSettings& b, const Parameter& afterDef, const TextSettings& a,
                    QList<int>& indices)
{
    const std::size_t kb = b.editorSettings.index(), ka = a.editorSettings.index();
    // When both sides are URLs, the schemes are all that is compared, even for runnable settings.
    // An unset scheme list counts as an empty one. With a URL on one side alone, control falls
    // through to the general checks.
    if (const auto* ub = std::get_if<UrlSettings>(&b.editorSettings)) {
        if (const auto* ua = std::get_if<UrlSettings>(&a.editorSettings)) {
            compareProperty(ub->schemesOptional().value_or(QStringList()),
                            ua->schemesOptional().value_or(QStringList()), indices, 0);
            return;
        }
    }
    // One runnable side is enough to stop, so not even a change of kind is entered in the list.
    if (b.runnable() || a.runnable())
        return;
    if (kb != ka)
        indices.append(-1);
    const int cb = pdcTextCategory(kb), ca = pdcTextCategory(ka);
    // Kinds of categories 2, 5 and 6 take no part in the display comparison. Going from kind 2 to
    // kind 3, categories 2 and 1, therefore adds -1 but cannot add -2.
    auto displayed = [](int c) { return c != 2 && c != 5 && c != 6; };
    if (displayed(cb) && displayed(ca) && pdcEditorDisplayName(beforeDef, b) != pdcEditorDisplayName(afterDef, a))
        indices.append(-2);
    if (cb != ca)
        return;
    if (kb != ka)
        return; // same category, different kinds: the kinds' own rows do not correspond
    // Both sides hold the same alternative from here on, so the std::get calls in these branches
    // cannot throw. A kind without a branch adds no rows, which leaves at most -2 in the list.
    if (const auto* pb = std::get_if<PlainTextSettings>(&b.editorSettings)) {
        const auto& pa = std::get<PlainTextSettings>(a.editorSettings);
        compareProperty(pb->trimWhitespace(), pa.trimWhitespace(), indices, 0);
        compareProperty(pb->showArithmeticEditor(), pa.showArithmeticEditor(), indices, 1);
    } else if (const auto* rb = std::get_if<RegexSettings>(&b.editorSettings)) {
        const auto& ra = std::get<RegexSettings>(a.editorSettings);
        compareProperty(rb->testStringOptional().value_or(QString()), ra.testStringOptional().value_or(QString()),
                        indices, 0);
    } else if (const auto* sb = std::get_if<SqlSettings>(&b.editorSettings)) {
        const auto& sa = std::get<SqlSettings>(a.editorSettings);
        compareProperty(sb->connectionParameterOptional().value_or(QString()),
                        sa.connectionParameterOptional().value_or(QString()), indices, 0);
        compareProperty(sb->formatParameterOptional().value_or(QString()),
                        sa.formatParameterOptional().value_or(QString()), indices, 1);
        compareProperty(sb->mode(), sa.mode(), indices, 2);
    } else if (const auto* xb = std::get_if<XQuerySettings>(&b.editorSettings)) {
        const auto& xa = std::get<XQuerySettings>(a.editorSettings);
        compareProperty(xb->getFunctions(), xa.getFunctions(), indices, 0);
        compareProperty(xb->processFunctions(), xa.processFunctions(), indices, 1);
        compareProperty(xb->setFunctions(), xa.setFunctions(), indices, 2);
        compareProperty(xb->geometryFunctions(), xa.geometryFunctions(), indices, 3);
        compareProperty(xb->sampleGeneration(), xa.sampleGeneration(), indices, 4);
        compareProperty(xb->json(), xa.json(), indices, 5);
    }
}

// compareTypeSettings: the rows of the before definition's kind, when the after one has it too.
void pdcCompareTypeSettings(const Parameter& before, const Parameter& after,
                            ModifiedUserParameterProperties::Configuration& c)
{
    QList<int>& s = c.settingsIndices;
    // The visitor is instantiated for each kind, and `if constexpr` is needed because a branch
    // calls getters that other kinds do not have. A kind without a branch compiles and adds no
    // rows.
    std::visit(
        [&](const auto& b) {
            using S = std::decay_t<decltype(b)>;
            // Null when the after side is of another kind. Its rows would not correspond, so none
            // are collected and kindDiffers carries the news.
            const S* ap = std::get_if<S>(&after.settings());
            if (!ap)
                return;
            const S& a = *ap;
            if constexpr (std::is_same_v<S, CheckboxSettings>) {
                compareProperty(b.checkedValue(), a.checkedValue(), s, 0);
                compareProperty(b.uncheckedValue(), a.uncheckedValue(), s, 1);
                compareProperty(b.textAlignRight(), a.textAlignRight(), s, 2);
            } else if constexpr (std::is_same_v<S, ColorSettings>) {
                compareProperty(b.colorSpace(), a.colorSpace(), s, 0);
                compareProperty(b.componentValueType(), a.componentValueType(), s, 1);
                compareProperty(b.valueFormat(), a.valueFormat(), s, 2);
                compareProperty(b.alpha(), a.alpha(), s, 3);
            } else if constexpr (std::is_same_v<S, DatetimeSettings>) {
                compareProperty(pdcDatetimeFormatName(b), pdcDatetimeFormatName(a), s, 0);
                compareProperty(b.timeZone(), a.timeZone(), s, 1);
            } else if constexpr (std::is_same_v<S, FileSettings>) {
                compareProperty(b.supportsRead(), a.supportsRead(), s, 0);
                compareProperty(b.allowURL(), a.allowURL(), s, 1);
                compareProperty(b.pathItems(), a.pathItems(), s, 2);
                compareProperty(pdcPathSelectionName(b), pdcPathSelectionName(a), s, 3);
                compareProperty(b.filters(), a.filters(), s, 4);
                // An empty filter list counts as the default filter, so flipping the flag while
                // both lists are empty does not touch row 5.
                compareProperty(b.isDefaultFilter() || b.filters().isEmpty(),
                                a.isDefaultFilter() || a.filters().isEmpty(), s, 5);
            } else if constexpr (std::is_same_v<S, GeometrySettings>) {
                compareProperty(b.geometryEncoding(), a.geometryEncoding(), s, 0);
                compareProperty(b.supportedTypes(), a.supportedTypes(), s, 1);
                // Unset bounds are read as four zeros, so going from unset to all zeros gives no
                // row. The rows do not follow the array order: elements 0, 2, 1 and 3 belong to
                // rows 2, 3, 4 and 5, so a change in element 2 alone is row 3.
                const std::array<double, 4> zero{0, 0, 0, 0};
                const auto bb = b.bounds.value_or(zero), ab = a.bounds.value_or(zero);
                pdcNumber(bb[0], ab[0], s, 2);
                pdcNumber(bb[2], ab[2], s, 3);
                pdcNumber(bb[1], ab[1], s, 4);
                pdcNumber(bb[3], ab[3], s, 5);
            } else if constexpr (std::is_same_v<S, ListboxSettings>) {
                compareProperty(b.singleSelection(), a.singleSelection(), s, 0);
                compareProperty(b.allowOrdering(), a.allowOrdering(), s, 1);
            } else if constexpr (std::is_same_v<S, NumberSettings>) {
                // The choice list of a number goes to the choice rows, not to the settings rows,
                // and is compared whatever choice kind the two sides hold.
                compareProperty(pdcChoices(before).choiceList(), pdcChoices(after).choiceList(), c.choiceIndices, 0);
                compareProperty(b.integerMultipleOf(), a.integerMultipleOf(), s, 0);
                pdcNumber(b.sliderTickIncrement(), a.sliderTickIncrement(), s, 1);
                pdcNumber(b.minimum(), a.minimum(), s, 2);
                compareProperty(b.minimumExclusive(), a.minimumExclusive(), s, 3);
                pdcNumber(b.maximum(), a.maximum(), s, 4);
                compareProperty(b.maximumExclusive(), a.maximumExclusive(), s, 5);
                // Here unset and 0 are different, unlike the geometry bounds, which treat them
                // alike.
                pdcOptionalNumber(b.multipleOfOptional(), a.multipleOfOptional(), s, 6);
                compareProperty(b.showSlider(), a.showSlider(), s, 7);
            } else if constexpr (std::is_same_v<S, PasswordSettings>) {
                compareProperty(b.showConfirm(), a.showConfirm(), s, 0);
            } else if constexpr (std::is_same_v<S, TableSettings>) {
                compareProperty(b.userFacingNumberOfColumns(), a.userFacingNumberOfColumns(), s, 0);
                compareProperty(b.allowRowMove(), a.allowRowMove(), s, 1);
                compareProperty(b.userFacingBottomToolbarImport(), a.userFacingBottomToolbarImport(), s, 2);
                compareProperty(b.columnDelimiter(), a.columnDelimiter(), s, 3);
                compareProperty(b.rowDelimiter(), a.rowDelimiter(), s, 4);
            } else if constexpr (std::is_same_v<S, TextSettings>) {
                pdcCompareText(before, b, after, a, s);
            } else if constexpr (std::is_same_v<S, TreeSettings>) {
                compareProperty(b.singleSelection(), a.singleSelection(), s, 0);
                compareProperty(b.nodeDelimiter(), a.nodeDelimiter(), s, 1);
            }
        },
        before.settings());
}

// Groups dropdown and text parameters for the first two attribute rows below.
bool pdcIsDropdownOrText(const Parameter& p)
{
    return p.holds<DropdownSettings>() || p.holds<TextSettings>();
}

// Rows 0 to 2 depend on the kind of the parameters themselves, not on their attribute settings.
// Dropdown to text stays within the group and gives row 2 alone; listbox to dropdown gives rows 0
// and 1; listbox to text gives all three. The calls are not in row order, so the resulting list
// need not ascend, and Configuration's equality compares lists in order.
void pdcCompareAttributeSettings(const Parameter& before, const Parameter& after,
                                 const ChoiceSettings::AttributeSettings& b, const ChoiceSettings::AttributeSettings& a,
                                 QList<int>& ci)
{
    if (pdcIsDropdownOrText(before) != pdcIsDropdownOrText(after)) {
        ci.append(0);
        ci.append(1);
    }
    if (before.holds<TextSettings>() != after.holds<TextSettings>())
        ci.append(2);
    compareProperty(b.listSupport(), a.listSupport(), ci, 3);
    compareProperty(pdcInclusionName(b.includeSourceFormatAttrs(), b.includeDestinationFormatAttrs()),
                    pdcInclusionName(a.includeSourceFormatAttrs(), a.includeDestinationFormatAttrs()), ci, 6);
    compareProperty(pdcInclusionName(b.includeSourceUserAttrs(), b.includeDestinationUserAttrs()),
                    pdcInclusionName(a.includeSourceUserAttrs(), a.includeDestinationUserAttrs()), ci, 7);
    compareProperty(b.excludeIncoming(), a.excludeIncoming(), ci, 4);
    // An unset name list and an empty one are treated as the same here.
    compareProperty(b.attributeNamesOptional().value_or(QStringList()),
                    a.attributeNamesOptional().value_or(QStringList()), ci, 8);
    compareProperty(b.showIcon(), a.showIcon(), ci, 5);
}

// compareChoiceSettings: the rows of the before side's choice kind, when the after side has it.
void pdcCompareChoiceSettings(const Parameter& before, const Parameter& after, QList<int>& ci)
{
    // Both references may point to the shared default object, so a side without choice settings
    // takes part with the default choice kind.
    const ChoiceSettings& bc = pdcChoices(before);
    const ChoiceSettings& ac = pdcChoices(after);
    std::visit(
        [&](const auto& b) {
            using S = std::decay_t<decltype(b)>;
            // As with the type settings, a different choice kind on the after side ends the visit
            // without rows. The difference still shows in choiceSettingsDiffer.
            const S* ap = std::get_if<S>(&ac.choiceSetSettings);
            if (!ap)
                return;
            const S& a = *ap;
            // Each branch numbers its rows from 0 again: 0 is the choice list here but the
            // reprojection engine for coordinate systems. Readers of the list need the choice kind
            // to interpret it.
            if constexpr (std::is_same_v<S, ChoiceSettings::UserDefinedChoiceSet>) {
                compareProperty(bc.choiceList(), ac.choiceList(), ci, 0);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::AttributeSettings>) {
                pdcCompareAttributeSettings(before, after, b, a, ci);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::CoordinateSystemSettings>) {
                compareProperty(b.reprojectionEngine(), a.reprojectionEngine(), ci, 0);
                compareProperty(b.allowReadCoordSysFromFeature(), a.allowReadCoordSysFromFeature(), ci, 1);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::DbConnectionSettings>) {
                compareProperty(b.formatOptional().value_or(QString()), a.formatOptional().value_or(QString()), ci, 0);
                compareProperty(b.familyOptional().value_or(QString()), a.familyOptional().value_or(QString()), ci, 1);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::GeometryTransformationSettings>) {
                // The destination is compared before the source, so when both change, row 1 comes
                // ahead of row 0 in the list.
                compareProperty(b.destinationCoordSysOptional().value_or(QString()),
                                a.destinationCoordSysOptional().value_or(QString()), ci, 1);
                compareProperty(b.sourceCoordSysOptional().value_or(QString()),
                                a.sourceCoordSysOptional().value_or(QString()), ci, 0);
                compareProperty(b.firstNumber(), a.firstNumber(), ci, 2);
                compareProperty(b.secondNumber(), a.secondNumber(), ci, 3);
            } else if constexpr (std::is_same_v<S, ChoiceSettings::WebConnectionSettings>) {
                compareProperty(b.servicesOptional().value_or(QStringList()),
                                a.servicesOptional().value_or(QStringList()), ci, 0);
            }
        },
        bc.choiceSetSettings);
}

// Compares field by field, so a field added to ChoiceSettings goes unnoticed until it is added
// here. The result decides choiceSettingsDiffer and helps decide whether there is a configuration
// change at all.
bool pdcChoiceSettingsEqual(const ChoiceSettings& b, const ChoiceSettings& a)
{
    if (!(b.choiceSetSettings == a.choiceSetSettings) || b.include != a.include || b.exclude != a.exclude
        || b.sort != a.sort)
        return false;
    return b.choices == a.choices;
}

} // namespace pdcdetail

std::optional<ModifiedUserParameterProperties::Configuration>
compareConfiguration(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after)
{
    using namespace pdcdetail;
    pdcRequireSettings(before);
    pdcRequireSettings(after);
    ModifiedUserParameterProperties::Configuration c;
    // These three flags compare complete settings, while the row lists cover chosen properties and
    // treat some unset values as defaults. A flag can therefore be true with an empty list, and an
    // empty list does not mean equality.
    c.settingsDiffer = !(before.settings() == after.settings());
    c.choiceSettingsDiffer = !pdcChoiceSettingsEqual(pdcChoices(before), pdcChoices(after));
    const ExpressionSettings& be =
        before.expressionSettings() ? *before.expressionSettings() : pdcEmptyExpressionSettings();
    const ExpressionSettings& ae =
        after.expressionSettings() ? *after.expressionSettings() : pdcEmptyExpressionSettings();
    c.expressionSettingsDiffer = !(be == ae);
    // Rows are worked out only after one of the three comparisons has found a difference, so an
    // engaged result has at least one of these flags set.
    if (!c.settingsDiffer && !c.choiceSettingsDiffer && !c.expressionSettingsDiffer)
        return std::nullopt;
    // Compares the positions of the alternatives, not their contents. When it is true,
    // settingsDiffer is true as well, because variants holding different alternatives are unequal.
    c.kindDiffers = before.settings().index() != after.settings().index();
    pdcCompareTypeSettings(before, after, c);
    // Runs second and appends to a list that may already hold the choice row of a number
    // parameter.
    pdcCompareChoiceSettings(before, after, c.choiceIndices);
    return c;
}

// Goes from the coarse to the fine: first the state shown to the user, then whether clauses exist,
// then their content. An absent visibility and one without clauses both count as unconditional.
bool compareDynamicVisibility(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after)
{
    using ui::param::def::Parameter;
    const auto& bv = before.visibility();
    const auto& av = after.visibility();
    if (Parameter::getUserFacingVisibilityRadioState(bv) != Parameter::getUserFacingVisibilityRadioState(av))
        return true;
    // The visibility is governed by conditions when a property has clauses: then the clauses and
    // the value taken when a condition cannot be decided must agree too.
    const bool bConditional = bv && !bv->clauses().empty();
    const bool aConditional = av && !av->clauses().empty();
    // With no clauses on either side the equal radio states settle it, and a differing default
    // value is not reported.
    if (!bConditional && !aConditional)
        return false;
    if (bConditional != aConditional)
        return true;
    // Both sides have clauses here, so both visibilities exist and can be dereferenced. Equal
    // clauses with different default values still count as a change.
    return !(bv->clauses() == av->clauses()) || bv->defaultValue() != av->defaultValue();
}

} // namespace ui::wksp::diff
