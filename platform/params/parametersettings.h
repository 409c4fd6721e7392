// The twenty settings kinds of a parameter definition (check box, colour, …, tree), each a record
// of the keys that kind carries, and the variant that holds one of them.
#pragma once

#include "dynamicproperty.h"
#include "paramholder.h"
#include "settingsfield.h"

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace ui::param::def {

struct CheckboxSettings
{
    ZYV_PARAM_FIELD(QString, checkedValue, QStringLiteral("Yes"))
    ZYV_PARAM_FIELD(QString, uncheckedValue, QStringLiteral("No"))
    ZYV_PARAM_FIELD(bool, textAlignRight, false)
    static CheckboxSettings makeDefault() { return {}; }
    bool operator==(const CheckboxSettings&) const = default;
};

struct ColorSettings
{
    enum class ColorSpace { RGB = 0, RGBA = 1 };
    ZYV_PARAM_FIELD(ColorSpace, colorSpace, ColorSpace::RGB)
    // 0: components as numbers 0..1; 1: as integers 0..255.
    ZYV_PARAM_FIELD(int, componentValueType, 0)
    ZYV_PARAM_OPTIONAL(QString, valueFormat, QString())
    ZYV_PARAM_FIELD(bool, alpha, false)
    static ColorSettings makeDefault() { return {}; }
    bool operator==(const ColorSettings&) const = default;
};

struct DatetimeSettings
{
    // 0: date only; 1: date and time; 2: time only.
    ZYV_PARAM_FIELD(int, datetimeFormat, 1)
    ZYV_PARAM_FIELD(bool, milliseconds, false)
    ZYV_PARAM_FIELD(QString, timeZone, QString())
    static DatetimeSettings makeDefault() { return {}; }
    bool operator==(const DatetimeSettings&) const = default;
};

struct DropdownSettings
{
    // Whether a value outside the choices may be typed.
    ZYV_PARAM_FIELD(bool, editable, false)
    // Whether the choices show display texts that stand for other values.
    ZYV_PARAM_FIELD(bool, lookup, false)
    static DropdownSettings makeDefault() { return {}; }
    bool operator==(const DropdownSettings&) const = default;
};

struct DynamicFormSettings
{
    ZYV_PARAM_FIELD(QString, formSource, QString())
    static DynamicFormSettings makeDefault() { return {}; }
    bool operator==(const DynamicFormSettings&) const = default;
};

// A file-dialog filter: description and patterns ("CSV Files", {"*.csv"}).
struct FileFilter
{
    QString description;
    QStringList patterns;
    bool operator==(const FileFilter&) const = default;
};

struct FileSettings
{
    ZYV_PARAM_FIELD(bool, supportsRead, true)
    ZYV_PARAM_FIELD(bool, allowURL, false)
    // 0: files; 1: folders; 2: files or folders.
    ZYV_PARAM_FIELD(int, pathItems, 0)
    ZYV_PARAM_FIELD(bool, selectMultiple, false)
    ZYV_PARAM_FIELD(bool, validateExistence, false)
    ZYV_PARAM_FIELD(QList<FileFilter>, filters, QList<FileFilter>())
    ZYV_PARAM_FIELD(bool, isDefaultFilter, false)
    ZYV_PARAM_OPTIONAL(bool, separate, false)
    // What a run does with the file or folder besides what the chooser offers: 0 as `supportsRead`
    // says (reads it, or writes it when reading is not supported), 1 writes it, 2 reads and writes it
    // (a file updated in place, chosen like an output but read too). Stored only when set.
    ZYV_PARAM_OPTIONAL(int, accessMode, 0)
    static FileSettings makeDefault() { return {}; }
    bool operator==(const FileSettings&) const = default;
};

struct FontSettings
{
    static FontSettings makeDefault() { return {}; }
    bool operator==(const FontSettings&) const = default;
};

struct GeometrySettings
{
    ZYV_PARAM_FIELD(QString, geometryEncoding, QStringLiteral("wkt"))
    ZYV_PARAM_FIELD(QStringList, supportedTypes, QStringList())
    std::optional<std::array<double, 4>> bounds;
    static GeometrySettings makeDefault() { return {}; }
    bool operator==(const GeometrySettings&) const = default;
};

// 0 plain; 1 collapsible; 2 checkable (the group has a value: on or off); 3 tabbed.
enum class GroupStyle { Plain = 0, Collapsible = 1, Checkable = 2, Tabbed = 3 };

struct GroupSettings
{
    struct NoExtraSettings
    {
        bool operator==(const NoExtraSettings&) const = default;
    };
    // A group whose members are the alternatives of a radio choice; the group's value is the
    // chosen member.
    struct RadioParameterSettings
    {
        bool operator==(const RadioParameterSettings&) const = default;
    };
    using ExtraSettings = std::variant<NoExtraSettings, RadioParameterSettings>;

    std::vector<ParamHolder> members;
    // Members laid out in one row.
    ZYV_PARAM_FIELD(bool, horizontal, false)
    ZYV_PARAM_FIELD(GroupStyle, style, GroupStyle::Plain)
    ZYV_PARAM_OPTIONAL(bool, collapse, false)
    std::optional<DynamicProperty<bool>> expand;
    ZYV_PARAM_OPTIONAL(QChar, delimiter, QChar(u','))
    std::optional<DynamicProperty<QString>> defaultParameter;
    ExtraSettings extraSettings;

    bool isRadioParameter() const { return extraSettings.index() == 1; }
    bool hasExtraSettings() const { return extraSettings.index() != 0; }
    static GroupSettings makeDefault() { return {}; }
    bool operator==(const GroupSettings&) const = default;
};

struct IconSettings
{
    static IconSettings makeDefault() { return {}; }
    bool operator==(const IconSettings&) const = default;
};

struct ListboxSettings
{
    ZYV_PARAM_FIELD(bool, singleSelection, false)
    ZYV_PARAM_OPTIONAL(bool, allowOrdering, false)
    ZYV_PARAM_OPTIONAL(QString, delimiter, QStringLiteral(" "))
    static ListboxSettings makeDefault() { return {}; }
    bool operator==(const ListboxSettings&) const = default;
};

struct MessageSettings
{
    static MessageSettings makeDefault() { return {}; }
    bool operator==(const MessageSettings&) const = default;
};

struct MultiSettings
{
    ZYV_PARAM_FIELD(QString, delimiter, QStringLiteral(","))
    static MultiSettings makeDefault() { return {}; }
    bool operator==(const MultiSettings&) const = default;
};

struct NumberSettings
{
    ZYV_PARAM_FIELD(bool, integerMultipleOf, false)
    ZYV_PARAM_OPTIONAL(double, sliderTickIncrement, 0.0)
    ZYV_PARAM_OPTIONAL(double, minimum, 0.0)
    ZYV_PARAM_OPTIONAL(bool, minimumExclusive, false)
    ZYV_PARAM_OPTIONAL(double, maximum, 0.0)
    ZYV_PARAM_OPTIONAL(bool, maximumExclusive, false)
    ZYV_PARAM_OPTIONAL(double, multipleOf, 0.0)
    ZYV_PARAM_FIELD(bool, showSlider, false)
    static NumberSettings makeDefault() { return {}; }
    bool operator==(const NumberSettings&) const = default;
};

// Rules of a password field, in this order: whether a confirmation field is shown, whether an
// empty password is accepted, the minimum length, whether upper and lower case letters are both
// required, the minimum number of digits or symbols, and whether blanks are refused.
struct PasswordSettings
{
    ZYV_PARAM_FIELD(bool, showConfirm, false)
    ZYV_PARAM_FIELD(bool, allowEmpty, true)
    ZYV_PARAM_FIELD(int, minimumLength, 0)
    ZYV_PARAM_FIELD(bool, requireMixedCase, false)
    ZYV_PARAM_FIELD(int, minimumDigitsOrSymbols, 0)
    ZYV_PARAM_FIELD(bool, rejectBlanks, false)

    PasswordSettings() = default;
    PasswordSettings(bool confirm, bool empty, int length, bool mixedCase, int digits, bool blanks)
        : showConfirm_(confirm),
          allowEmpty_(empty),
          minimumLength_(length),
          requireMixedCase_(mixedCase),
          minimumDigitsOrSymbols_(digits),
          rejectBlanks_(blanks)
    { }
    static PasswordSettings makeDefault() { return {}; }
    bool operator==(const PasswordSettings&) const = default;
};

struct RadioSettings
{
    ZYV_PARAM_FIELD(bool, horizontal, true)
    static RadioSettings makeDefault() { return {}; }
    bool operator==(const RadioSettings&) const = default;
};

struct RangeSettings
{
    ZYV_PARAM_FIELD(double, minimum, 0.0)
    ZYV_PARAM_FIELD(double, maximum, 100.0)
    ZYV_PARAM_FIELD(int, decimals, 0)
    ZYV_PARAM_FIELD(bool, showValue, false)
    ZYV_PARAM_FIELD(double, increment, 1.0)
    static RangeSettings makeDefault() { return {}; }
    bool operator==(const RangeSettings&) const = default;
};

struct TableSettings
{
    struct ImportSettings
    {
        QList<int> columns;
        ZYV_PARAM_OPTIONAL(QString, defaultAttrParamName, QString())
        bool operator==(const ImportSettings&) const = default;
    };

    std::vector<ParamHolder> columns;
    std::optional<QList<int>> columnDisplayOrder;
    std::optional<QSet<int>> columnsToHide;
    std::optional<QList<int>> autoNums;
    ZYV_PARAM_OPTIONAL(int, collapseFromColumn, 0)
    ZYV_PARAM_OPTIONAL(int, columnToStretch, 0)
    std::optional<ImportSettings> importSettings;
    ZYV_PARAM_FIELD(bool, allowRowMove, true)
    ZYV_PARAM_FIELD(bool, userFacingBottomToolbarImport, false)
    // The table's value is written inline, its cells in parsable-text encoding.
    ZYV_PARAM_OPTIONAL(bool, inlineTable, false)
    // Deprecated keys, kept so that definitions that still carry them can be reported.
    ZYV_PARAM_OPTIONAL(bool, excludeFromDialogValidation, false)
    ZYV_PARAM_OPTIONAL(QStringList, explicitSupportedValues, QStringList())
    ZYV_PARAM_OPTIONAL(QString, rowDelimiter, QStringLiteral(" "))
    ZYV_PARAM_OPTIONAL(QString, columnDelimiter, QStringLiteral(","))
    ZYV_PARAM_OPTIONAL(QString, alternativeColumnDelimiter, QString())
    ZYV_PARAM_OPTIONAL(QString, rowKeyword, QString())
    // The table lists attributes that a transformer's user chooses to expose on an output port.
    ZYV_PARAM_OPTIONAL(bool, attributesToExpose, false)
    bool isAttributesToExpose() const { return attributesToExpose(); }

    int userFacingNumberOfColumns() const { return int(columns.size()); }
    static TableSettings makeDefault() { return {}; }
    bool operator==(const TableSettings&) const = default;
};

// Editor kinds of text parameters.
struct PlainTextSettings
{
    ZYV_PARAM_FIELD(bool, trimWhitespace, false)
    ZYV_PARAM_FIELD(bool, showArithmeticEditor, false)
    bool operator==(const PlainTextSettings&) const = default;
};
struct GQuerySettings
{
    bool operator==(const GQuerySettings&) const = default;
};
struct RegexSettings
{
    std::optional<DynamicProperty<bool>> useRegex;
    std::optional<ParameterOrConstant<bool>> caseSensitive;
    ZYV_PARAM_OPTIONAL(QString, testString, QString())
    bool operator==(const RegexSettings&) const = default;
};
struct HtmlSettings
{
    bool operator==(const HtmlSettings&) const = default;
};
struct JavaSettings
{
    bool operator==(const JavaSettings&) const = default;
};
struct JavascriptSettings
{
    bool operator==(const JavascriptSettings&) const = default;
};
struct PceSettings
{
    bool operator==(const PceSettings&) const = default;
};
struct PythonSettings
{
    bool operator==(const PythonSettings&) const = default;
};
struct RasterSettings
{
    bool operator==(const RasterSettings&) const = default;
};
struct RStatsSettings
{
    bool operator==(const RStatsSettings&) const = default;
};
struct SqlSettings
{
    ZYV_PARAM_OPTIONAL(QString, connectionParameter, QString())
    ZYV_PARAM_OPTIONAL(QString, formatParameter, QString())
    ZYV_PARAM_FIELD(int, mode, 0)
    bool operator==(const SqlSettings&) const = default;
};
struct TclSettings
{
    bool operator==(const TclSettings&) const = default;
};
struct WebSocketSettings
{
    bool operator==(const WebSocketSettings&) const = default;
};
struct XmlSettings
{
    bool operator==(const XmlSettings&) const = default;
};
struct XQuerySettings
{
    ZYV_PARAM_FIELD(bool, getFunctions, false)
    ZYV_PARAM_FIELD(bool, processFunctions, false)
    ZYV_PARAM_FIELD(bool, setFunctions, false)
    ZYV_PARAM_FIELD(bool, geometryFunctions, false)
    ZYV_PARAM_FIELD(bool, sampleGeneration, false)
    ZYV_PARAM_FIELD(bool, json, false)
    bool operator==(const XQuerySettings&) const = default;
};
struct UrlSettings
{
    ZYV_PARAM_OPTIONAL(QStringList, schemes, QStringList())
    bool operator==(const UrlSettings&) const = default;
};
struct JsonSettings
{
    bool operator==(const JsonSettings&) const = default;
};

struct TextSettings
{
    using EditorSettings =
        std::variant<PlainTextSettings, GQuerySettings, RegexSettings, HtmlSettings, JavaSettings, JavascriptSettings,
                     PceSettings, PythonSettings, RasterSettings, RStatsSettings, SqlSettings, TclSettings,
                     WebSocketSettings, XmlSettings, XQuerySettings, UrlSettings, JsonSettings>;

    EditorSettings editorSettings;
    ZYV_PARAM_OPTIONAL(bool, showEditButton, false)
    ZYV_PARAM_FIELD(bool, showInlineEditor, false)
    ZYV_PARAM_FIELD(bool, multiline, false)
    ZYV_PARAM_FIELD(bool, runnable, false)
    static TextSettings makeDefault() { return {}; }
    bool operator==(const TextSettings&) const = default;
};

struct TreeSettings
{
    ZYV_PARAM_FIELD(bool, singleSelection, false)
    std::optional<QList<ParameterOrConstant<QString>>> nodesToExpand;
    std::optional<ParameterOrConstant<QString>> defaultFilter;
    ZYV_PARAM_OPTIONAL(QString, delimiter, QStringLiteral(","))
    std::optional<ParameterOrConstant<int>> maxDepthValue;
    ZYV_PARAM_FIELD(QString, nodeDelimiter, QStringLiteral("/"))
    bool hasMaxDepth() const { return maxDepthValue.has_value(); }
    // The constant maximum depth, or -1 (unlimited) when absent or given by a parameter.
    int maxDepth() const { return maxDepthValue && maxDepthValue->index() == 1 ? std::get<1>(*maxDepthValue) : -1; }
    static TreeSettings makeDefault() { return {}; }
    bool operator==(const TreeSettings&) const = default;
};

using ParameterSettingsVariant =
    std::variant<CheckboxSettings, ColorSettings, DatetimeSettings, DropdownSettings, DynamicFormSettings, FileSettings,
                 FontSettings, GeometrySettings, GroupSettings, IconSettings, ListboxSettings, MessageSettings,
                 MultiSettings, NumberSettings, PasswordSettings, RadioSettings, RangeSettings, TableSettings,
                 TextSettings, TreeSettings>;

// The settings of one parameter: one of the twenty kinds. Used as the variant it is (std::get, std::visit,
// index()); a class of its own only so that copying, moving, destroying and comparing it, each of which goes
// through every kind (and the text kind's own editor kinds), are compiled once in the library instead of in
// every file that makes or keeps settings. Assigning a kind goes through a conversion to settings.
class ParameterSettings : public ParameterSettingsVariant
{
public:
    ParameterSettings();
    // One per kind, so that making settings of a kind picks no constructor among twenty at each use.
    ParameterSettings(CheckboxSettings settings);
    ParameterSettings(ColorSettings settings);
    ParameterSettings(DatetimeSettings settings);
    ParameterSettings(DropdownSettings settings);
    ParameterSettings(DynamicFormSettings settings);
    ParameterSettings(FileSettings settings);
    ParameterSettings(FontSettings settings);
    ParameterSettings(GeometrySettings settings);
    ParameterSettings(GroupSettings settings);
    ParameterSettings(IconSettings settings);
    ParameterSettings(ListboxSettings settings);
    ParameterSettings(MessageSettings settings);
    ParameterSettings(MultiSettings settings);
    ParameterSettings(NumberSettings settings);
    ParameterSettings(PasswordSettings settings);
    ParameterSettings(RadioSettings settings);
    ParameterSettings(RangeSettings settings);
    ParameterSettings(TableSettings settings);
    ParameterSettings(TextSettings settings);
    ParameterSettings(TreeSettings settings);
    ParameterSettings(const ParameterSettings& other);
    ParameterSettings(ParameterSettings&& other) noexcept;
    ParameterSettings& operator=(const ParameterSettings& other);
    ParameterSettings& operator=(ParameterSettings&& other) noexcept;
    ~ParameterSettings();
    friend bool operator==(const ParameterSettings& a, const ParameterSettings& b);
    // Settings have no order (the variant's own would be taken for one and fail on the kinds).
    friend bool operator<(const ParameterSettings& a, const ParameterSettings& b) = delete;
};

// The type key of a settings kind: "checkbox", "color", "datetime", "dropdown", "dynamicForm",
// "file", "font", "geometry", "group", "icon", "listbox", "message", "multi", "number",
// "password", "radio", "range", "table", "text", "tree".
QString settingsTypeKey(const ParameterSettings& settings);
QString settingsTypeKey(int index);
// The index of a type key, or -1.
int settingsIndexForKey(const QString& key);
// Whether the kind may carry choice settings.
bool settingsSupportChoices(const ParameterSettings& settings);

// Where an expression-capable parameter takes its features from.
struct ExpressionSettings
{
    std::optional<QStringList> inputPorts;
    ZYV_PARAM_OPTIONAL(bool, supportsConditionals, false)
    ZYV_PARAM_OPTIONAL(bool, supportsArithmetic, false)
    ZYV_PARAM_OPTIONAL(int, subsequentFeatures, 0)
    ZYV_PARAM_OPTIONAL(int, priorFeatures, 0)
    bool operator==(const ExpressionSettings&) const = default;
};

} // namespace ui::param::def
