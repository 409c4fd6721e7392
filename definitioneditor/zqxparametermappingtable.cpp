/*
 * Edits a list of parameter mappings as a three-column table: a name on the new side, a parameter
 * or constant on the old side, and value mappings packed into one cell as text. The choice and
 * alias maps decide which names count as known, which drives the third cell's enabled state, the
 * warnings, and whether the second column reads as a reference or a constant. Changes in the first
 * two columns refresh the third cell and the choices in that row's own form. Choices and aliases
 * belong in place before mappings are loaded, because loading also records how the rows read back.
 */
#include "zqxparametermappingtable.h"

#include <params/modelform.h>
#include <params/modelparameter.h>

#include <params/choiceset.h>
#include <params/defparameter.h>
#include <params/parametersettings.h>
#include <params/singlestringvalidator.h>
#include <prompter/qzyvparameterdelegate.h>
#include <uicore/parsabletext.h>
#include <widgets/qzyvblankrowmodel.h>
#include <widgets/qzyvchoicedelegate.h>
#include <widgets/qzyvtablewidget.h>
#include <xformdef/inputport.h>

#include <QCollator>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using ZqxMappingTableCommon::cellText;
using ZqxMappingTableCommon::hasItem;
using ZqxMappingTableCommon::TableType;
using ValueMappings = ui::xform::def::UpgradeProperties::ValueMappings;

namespace {

const QString kParamValueMapping = QStringLiteral("VALUE_MAPPING");
const QString kColNewValueName = QStringLiteral("NEW_VALUE");
const QString kColOldValueName = QStringLiteral("OLD_VALUE");
// These three words are stored in the cell text in place of an old value, so valueMappingsText and
// valueMappingsFromText must agree on them. Changing one would turn stored keywords into ordinary
// old values.
const QString kUnusedValue = QStringLiteral("unusedValue");
const QString kNonEmptyValue = QStringLiteral("nonEmptyValue");
const QString kEmptyValue = QStringLiteral("emptyValue");
const QString kSeparatorChoice = QStringLiteral("-----");
// resolveToActualName accepts this name as it is, even when the choice map does not hold it.
const QString kProcessGroupsOrdered = QStringLiteral("ZYV_PROCESS_GROUPS_ORDERED");

// The separator comes last because updateValueMappingChoicesForRow appends the source parameter's
// own choices straight after this list.
QList<ui::param::def::ChoiceElement> getPredefinedChoices()
{
    static const QList<ui::param::def::ChoiceElement> choices{
        ui::param::def::makeChoiceElement(kUnusedValue, ZqxParameterMappingTable::tr("<Unused>")),
        ui::param::def::makeChoiceElement(kNonEmptyValue, ZqxParameterMappingTable::tr("<NonEmpty>")),
        ui::param::def::makeChoiceElement(kEmptyValue, ZqxParameterMappingTable::tr("<Empty>")),
        ui::param::def::makeChoiceElement(kSeparatorChoice)};
    return choices;
}

// Takes the first space-separated word of an alias entry, skipping leading spaces: "  WIDTH old
// size" gives "WIDTH". An empty or all-space entry gives no alias.
std::optional<QString> getParameterAlias(const QString& entry)
{
    const QString first = entry.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return first.isEmpty() ? std::nullopt : std::optional(first);
}

// Sorts for display with the locale's collation, ignoring case, so "alpha" comes before "Beta",
// where a plain code-point sort would put the capital first.
QStringList sortedNames(const ZqxParameterMappingTable::ChoiceMap& choices)
{
    QStringList names = choices.keys();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

// Choice settings whose choices a value-mapping column cannot list (connections, browsers).
bool unlistedChoiceKind(const ui::param::def::ChoiceSettings& settings)
{
    using S = ui::param::def::ChoiceSettings;
    // For these kinds updateValueMappingChoicesForRow copies nothing from the parameter: the new
    // column gets no choices and the old column just the predefined ones.
    return std::holds_alternative<S::DbConnectionSettings>(settings.choiceSetSettings)
           || std::holds_alternative<S::DynamicObjectBrowserSettings>(settings.choiceSetSettings)
           || std::holds_alternative<S::WebConnectionSettings>(settings.choiceSetSettings);
}

QList<ui::param::def::ChoiceElement> pointCloudChoices(const ui::param::def::ChoiceSettings& settings)
{
    // Expands the point cloud settings into concrete elements; a null set yields an empty list.
    const std::unique_ptr<ui::param::model::ChoiceSet> set = ui::param::model::ChoiceSet::createChoiceSet(settings, true);
    return set ? set->choiceElements() : QList<ui::param::def::ChoiceElement>();
}

// Builds one text column of the nested value-mapping table. The empty choice settings matter:
// setupDelegates writes through choiceSettings() to fill in the old column's choices, which needs
// the optional to hold a value.
ui::param::def::Parameter valueMappingColumn(const QString& name)
{
    ui::param::def::Parameter column(name, ui::param::def::TextSettings(), QString());
    column.setLiteralType(ui::param::def::Parameter::LiteralType::StringEncoded);
    column.setChoiceSettings(ui::param::def::ChoiceSettings());
    return column;
}

// The pointer refers into the given definition, so it is usable just as long as that object lives.
// It is null when the settings are not table settings, which callers check.
ui::param::def::TableSettings* valueMappingTable(ui::param::def::Parameter& definition)
{
    return definition.settingsAs<ui::param::def::TableSettings>();
}

} // namespace

// Column 0 of a Regular table takes the new side's parameters and their aliases.
class ZqxParameterMappingTable::ParameterMappingChoiceValidateFunc : public ZqxMappingTableCommon::ChoiceValidateFunc
{
public:
    using ChoiceValidateFunc::ChoiceValidateFunc;
    void setAliasNames(const QSet<QString>& names) { aliases_ = names; }

    bool operator()(const QString& value, QString& message) const override
    {
        // The base check writes to a message of its own, so a name it rejects but the aliases
        // accept leaves no stray error in the caller's message.
        QString own;
        if (ChoiceValidateFunc::operator()(value, own))
            return true;
        if (aliases_.contains(value))
            return finish(true, 0);
        message += own;
        return false;
    }

private:
    QSet<QString> aliases_;
};

ZqxParameterMappingTable::ZqxParameterMappingTable(TableType type, const QString& name,
                                                   const ui::param::def::IUIContext& context, QWidget* parent)
    : QWidget(parent), type_(type)
{
    table_ = ZqxMappingTableCommon::assembleTable(name, QStringLiteral("ParameterMappingTable"), 3, this);
    // The third cell of the blank entry row can be selected but not edited, as a Regular row needs
    // known parameters in its first two columns before values can be mapped.
    if (type == TableType::Regular)
        table_.rows->setBlankRowFlags(2, Qt::ItemIsSelectable);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_.widget);
    connect(table_.source, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // Changes confined to the third column are ignored.
                // updateValueMappingEnabledForRow itself changes flags and tool tips there, so
                // reacting to them would call it again from its own signal.
                if (bottomRight.column() < 0 || topLeft.column() > 1)
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    updateValueMappingEnabledForRow(row);
            });
    setupDelegates(context);
    connect(table_.source, &QStandardItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // The forms are brought in line with the rows first, because the update that follows looks
        // up the form of each new row by its index.
        forms_.followRows(first, table_.source->rowCount());
        for (int row = first; row <= last; ++row)
            updateValueMappingEnabledForRow(row);
    });
    // Removing a row shifts the later ones, so the forms have to follow from the first removed
    // index for each row to keep meeting its own choices.
    connect(table_.source, &QStandardItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
        forms_.followRows(first, table_.source->rowCount());
    });
}

ZqxParameterMappingTable::~ZqxParameterMappingTable() = default;

void ZqxParameterMappingTable::setupDelegates(const ui::param::def::IUIContext& context)
{
    newDelegate_ = ZqxMappingTableCommon::addChoiceDelegate(table_, 0);
    oldDelegate_ = ZqxMappingTableCommon::addChoiceDelegate(table_, 1);
    auto* validator = new ui::param::model::SingleStringValidator;
    validator->setOptions(0);
    auto check = std::make_unique<ParameterMappingChoiceValidateFunc>(*newDelegate_);
    // Ownership goes to the validator on the next line; this plain pointer is kept so that
    // setParameterAliases can hand over new names later. It must not be used once the validator
    // has dropped the function.
    newCheck_ = check.get();
    validator->setFunction(std::move(check));
    // The first column is editable just in a ReplacedBy table, while the second is editable in
    // both types, since it may hold a constant.
    newDelegate_->setEditable(type_ == TableType::ReplacedBy, validator);
    oldDelegate_->setEditable(true, nullptr);

    static const QString kParamLabel = tr("Value Mapping");
    ui::param::def::TableSettings settings;
    settings.columns.emplace_back(valueMappingColumn(kColNewValueName));
    ui::param::def::Parameter old = valueMappingColumn(kColOldValueName);
    // The old column offers the predefined keywords from the start, before any row has named a
    // source parameter.
    old.choiceSettings()->choices = getPredefinedChoices();
    settings.columns.emplace_back(old);
    ui::param::def::Parameter definition(kParamValueMapping, settings, kParamLabel);
    // The first row's form, which also stands for a table without rows; every row gets a form of its own
    // as it comes (followRows), holding its own value-mapping parameter with that row's choices.
    ui::param::model::Form* first = forms_.addNewForm(&context);
    first->insertParameter(QString(), -1, definition, false);
    valueMapping_ = new QZYVParameterDelegate(&context, definition, table_.widget);
    if (first->parameterByName(kParamValueMapping))
        valueMapping_->setFormList(&forms_, kParamValueMapping);
    valueMapping_->setShowCellIcon(false);
    valueMapping_->setUpdateValidity(true);
    table_.widget->view()->setItemDelegateForColumn(2, valueMapping_);
}

// The first two headers also become the prompts of the nested table's columns. They are set in
// each row's form and again in the delegate, because each keeps its own definition.
void ZqxParameterMappingTable::setColumnHeaders(const QString& first, const QString& second, const QString& third)
{
    table_.source->setHorizontalHeaderLabels({first, second, third});
    for (int index = 0; index < forms_.count(); ++index)
        if (ui::param::model::Parameter* own = forms_.parameter(index, kParamValueMapping)) {
            ui::param::def::Parameter rowDefinition = own->definition();
            if (auto* settings = valueMappingTable(rowDefinition); settings && settings->columns.size() == 2) {
                (*settings->columns[0]).setPrompt(first);
                (*settings->columns[1]).setPrompt(second);
                // The prompts were changed in a local copy of the definition, so they take effect
                // through this call.
                own->updateDefinition(rowDefinition);
            }
        }
    ui::param::def::Parameter definition = valueMapping_->definition();
    if (auto* settings = valueMappingTable(definition); settings && settings->columns.size() == 2) {
        (*settings->columns[0]).setPrompt(first);
        (*settings->columns[1]).setPrompt(second);
        valueMapping_->updateDefinition(definition);
    }
    updateAllValueMappingEnabled();
}

// Replaces both choice maps and the lists of the first two columns, then re-evaluates the rows,
// since a name may have become known or unknown. Optional input names follow a separator: old
// names "B" and "a" with the optional name "P" are listed as a, B, -----, P, along with the empty
// choice.
void ZqxParameterMappingTable::setParameterChoices(const ChoiceMap& newChoices, const ChoiceMap& oldChoices,
                                                   const QList<QString>& optionalInputNames)
{
    newChoices_ = newChoices;
    oldChoices_ = oldChoices;
    newDelegate_->setChoices(ZqxMappingTableCommon::withEmptyChoice(sortedNames(newChoices_)));
    QStringList old = ZqxMappingTableCommon::withEmptyChoice(sortedNames(oldChoices_));
    if (!optionalInputNames.isEmpty()) {
        old.append(kSeparatorChoice);
        for (const QString& name : optionalInputNames) {
            old.append(name);
            // Entering the optional names in the old-side map makes isSourceValue accept them and
            // gives their rows choices to map. The displayed list was sorted beforehand, so they
            // stay below the separator.
            oldChoices_.insert(name, std::make_shared<const ui::param::def::ChoiceSettings>(
                                         ui::xform::def::InputPort::getOptionalInputPortParamChoiceSettings()));
        }
    }
    oldDelegate_->setChoices(old);
    updateAllValueMappingEnabled();
}

// Stores the alias maps and lets the first column's check accept both the keys and the aliases: a
// key "WIDTH" with the entry "W old" admits "WIDTH" and "W". Rows are not re-evaluated here; that
// happens at the next change or load that updates them.
void ZqxParameterMappingTable::setParameterAliases(const AliasMap& newAliases, const AliasMap& oldAliases)
{
    newAliases_ = newAliases;
    oldAliases_ = oldAliases;
    QSet<QString> names;
    for (auto it = newAliases_.cbegin(); it != newAliases_.cend(); ++it) {
        names.insert(it.key());
        for (const QString& entry : it.value())
            if (const auto alias = getParameterAlias(entry))
                names.insert(*alias);
    }
    newCheck_->setAliasNames(names);
}

// Finds the name under which a parameter is present in the given choices. Aliases work both ways:
// with "WIDTH" listing the alias "W", the name "W" resolves to "WIDTH" if the choices hold
// "WIDTH", and "WIDTH" resolves to "W" if they hold "W" instead. The first match in map order
// wins, and a null string means the name is unknown.
QString ZqxParameterMappingTable::resolveToActualName(const QString& name, const ChoiceMap& choices,
                                                      const AliasMap& aliases)
{
    if (choices.contains(name) || name == kProcessGroupsOrdered)
        return name;
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        // The key is the present name here, so the given name is looked for among its aliases.
        if (choices.contains(it.key()))
            for (const QString& entry : it.value())
                if (getParameterAlias(entry) == name)
                    return it.key();
        // The reverse case: the given name is the key, and one of its aliases may be the name now
        // present.
        if (it.key() == name)
            for (const QString& entry : it.value())
                if (const auto alias = getParameterAlias(entry); alias && choices.contains(*alias))
                    return *alias;
    }
    return QString();
}

QString ZqxParameterMappingTable::resolveToActualParameterName(const QString& name) const
{
    return resolveToActualName(name, newChoices_, newAliases_);
}

QString ZqxParameterMappingTable::resolveToActualSourceValueName(const QString& name) const
{
    return resolveToActualName(name, oldChoices_, oldAliases_);
}

bool ZqxParameterMappingTable::isParamName(const QString& name) const
{
    return !name.isEmpty() && !resolveToActualParameterName(name).isEmpty();
}

// Besides enabling value mappings, this decides in readRows whether the second column's text
// becomes a parameter reference or a constant.
bool ZqxParameterMappingTable::isSourceValue(const QString& name) const
{
    return !name.isEmpty() && !resolveToActualSourceValueName(name).isEmpty();
}

void ZqxParameterMappingTable::updateAllValueMappingEnabled()
{
    for (int row = 0; row < table_.source->rowCount(); ++row)
        updateValueMappingEnabledForRow(row);
}

// Enables the third cell of a ReplacedBy row in any case, and of a Regular row when both names
// resolve. It is reached from model signals as well as from loops over the table, hence the range
// check.
void ZqxParameterMappingTable::updateValueMappingEnabledForRow(int row)
{
    QStandardItemModel& model = *table_.source;
    if (row < 0 || row >= model.rowCount())
        return;
    const QString first = cellText(model, row, 0);
    const QString second = cellText(model, row, 1);
    const bool enabled = type_ == TableType::ReplacedBy || (isParamName(first) && isSourceValue(second));
    // Made through its index, not setItem: replacing an item changes the model's layout, which would
    // drop an editor open in the blank entry row.
    QStandardItem* cell = model.itemFromIndex(model.index(row, 2));
    // A disabled cell keeps its text, so mappings are not lost while a name is being changed;
    // getWarningMessages reports them until the names are known again.
    const Qt::ItemFlags flags =
        enabled ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled : Qt::ItemFlags(Qt::ItemIsSelectable);
    if (cell->flags() != flags)
        cell->setFlags(flags);
    const QString tip = enabled ? QString() : tr("Select a parameter in the first two columns to map its choices.");
    // An invalid mark's reason keeps the tool tip.
    if (cell->toolTip() != tip && !QZYVStyledItemDelegate::isCellInvalid(model.index(row, 2)))
        cell->setToolTip(tip);
    // A disabled cell's choices are left as they were and rebuilt once the cell is enabled.
    if (enabled)
        updateValueMappingChoicesForRow(row);
}

// Rebuilds the choices of both nested columns from the row's current names. The new column lists
// the new parameter's choices; the old column lists the predefined keywords followed by the source
// parameter's choices.
void ZqxParameterMappingTable::updateValueMappingChoicesForRow(int row)
{
    QStandardItemModel& model = *table_.source;
    if (!hasItem(model, row, 0) || !hasItem(model, row, 1))
        return;
    // The row's own form, which follows the rows; one not there yet is waited for on the event loop.
    ui::param::model::Parameter* own = forms_.parameter(row, kParamValueMapping);
    if (!own) {
        // The retry stops once the row is gone. With the widget as the timer's context, a pending
        // call is dropped when the widget is destroyed.
        if (row < model.rowCount())
            QTimer::singleShot(0, this, [this, row] { updateValueMappingChoicesForRow(row); });
        return;
    }
    ui::param::def::Parameter definition = own->definition();
    ui::param::def::TableSettings* settings = valueMappingTable(definition);
    if (!settings || settings->columns.size() != 2)
        return;
    ui::param::def::Parameter& newColumn = *settings->columns[0];
    ui::param::def::Parameter& oldColumn = *settings->columns[1];
    // Clearing first removes the choices of a previously named parameter. The column then stays
    // without choices in a ReplacedBy table, or when the parameter is unknown or of an unlisted
    // kind.
    newColumn.choiceSettings() = std::nullopt;
    if (type_ == TableType::Regular) {
        const auto found = newChoices_.constFind(resolveToActualParameterName(cellText(model, row, 0)));
        if (found != newChoices_.cend() && *found && !unlistedChoiceKind(**found)) {
            // Point cloud types are turned into a plain list of elements rather than copied as
            // settings.
            if (std::holds_alternative<ui::param::def::ChoiceSettings::PointCloudTypeSettings>((*found)->choiceSetSettings)) {
                ui::param::def::ChoiceSettings listed;
                listed.choices = pointCloudChoices(**found);
                newColumn.choiceSettings() = listed;
            } else {
                newColumn.choiceSettings() = **found;
            }
        }
    }
    ui::param::def::ChoiceSettings old;
    QList<ui::param::def::ChoiceElement> elements = getPredefinedChoices();
    const QString source = resolveToActualSourceValueName(cellText(model, row, 1));
    const auto found = oldChoices_.constFind(source);
    if (!source.isEmpty() && found != oldChoices_.cend() && *found) {
        if (std::holds_alternative<ui::param::def::ChoiceSettings::PointCloudTypeSettings>((*found)->choiceSetSettings)) {
            elements += pointCloudChoices(**found);
        } else if (!unlistedChoiceKind(**found)) {
            // The source's other settings are copied too; its choices are replaced below by the
            // combined list, so the predefined keywords stay on offer.
            old = **found;
            elements += (*found)->choiceList();
        }
    }
    old.choices = elements;
    oldColumn.choiceSettings() = old;
    own->updateDefinition(definition);
}

// Writes mappings as "new,old" entries joined by spaces, sorted by new value, with the keyword
// entries last. Old 1 to new B, old 2 to new A and an empty value of C give "A,2 B,1
// C,emptyValue".
QString ZqxParameterMappingTable::valueMappingsText(const ValueMappings& mappings)
{
    QList<std::pair<QString, QString>> pairs; // new value, old value
    // The map is keyed by old value while the text puts the new value first, so each pair is
    // swapped. Several old values may share one new value; the stable sort keeps those in map
    // order.
    for (auto it = mappings.map.cbegin(); it != mappings.map.cend(); ++it)
        pairs.append({it.value(), it.key()});
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList entries;
    for (const auto& [newValue, oldValue] : pairs)
        entries.append(ui::core::zyvParsableTextEncode(newValue) + QLatin1Char(',')
                       + ui::core::zyvParsableTextEncode(oldValue));
    auto keyword = [&](const std::optional<QString>& value, const QString& word) {
        // The keyword itself is written unencoded, because valueMappingsFromText compares it
        // before decoding.
        if (value)
            entries.append(ui::core::zyvParsableTextEncode(*value) + QLatin1Char(',') + word);
    };
    keyword(mappings.unusedValue, kUnusedValue);
    keyword(mappings.nonEmptyValue, kNonEmptyValue);
    keyword(mappings.emptyValue, kEmptyValue);
    return entries.join(QLatin1Char(' '));
}

// Reads back what valueMappingsText writes: "A,1 B,unusedValue x" maps old 1 to A, sets the unused
// value to B and drops "x". Empty text gives no mappings at all, whereas text holding nothing but
// malformed entries gives a mappings object that is empty. A repeated old value keeps its last
// entry.
std::optional<ValueMappings> ZqxParameterMappingTable::valueMappingsFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    ValueMappings mappings;
    // Splitting on spaces and commas before decoding relies on the encoding to keep those
    // characters out of the values themselves.
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // An entry that is not one "new,old" pair is left out (the table's warnings list it).
        if (parts.size() != 2)
            continue;
        const QString newValue = ui::core::zyvParsableTextDecode(parts.at(0).trimmed());
        const QString oldValue = parts.at(1).trimmed();
        if (oldValue == kUnusedValue)
            mappings.unusedValue = newValue;
        else if (oldValue == kNonEmptyValue)
            mappings.nonEmptyValue = newValue;
        else if (oldValue == kEmptyValue)
            mappings.emptyValue = newValue;
        else
            mappings.map.insert(ui::core::zyvParsableTextDecode(oldValue), newValue);
    }
    return mappings;
}

// Replaces the rows by writing each cell through its column's delegate. Reference or constant, the
// source is shown as plain text, so readRows has to decide again which one it is from the choices
// and aliases known at that time.
void ZqxParameterMappingTable::setParameterMapping(const QList<ParameterMapping>& mappings)
{
    clearParameterMapping();
    QStandardItemModel& model = *table_.source;
    for (const ParameterMapping& mapping : mappings) {
        const int row = model.rowCount();
        model.insertRow(row);
        newDelegate_->setModelData(mapping.newName, &model, model.index(row, 0));
        oldDelegate_->setModelData(std::visit([](const QString& text) { return text; }, mapping.newValue), &model,
                                   model.index(row, 1));
        // A mapping without value mappings leaves the third cell unwritten, which reads back as
        // empty text and so again as none.
        if (mapping.valueMappings)
            valueMapping_->setModelData(valueMappingsText(*mapping.valueMappings), &model, model.index(row, 2));
    }
    updateAllValueMappingEnabled();
    loaded_ = mappings;
    // Taken after the last cell is written, as the baseline that getParameterMapping compares
    // later reads with.
    loadedRead_ = getParameterMapping();
}

QList<ZqxParameterMappingTable::ParameterMapping> ZqxParameterMappingTable::getParameterMapping() const
{
    // The cell text cannot tell a constant from a reference of the same name: a constant "WIDTH"
    // reads as a reference if the old side has a parameter WIDTH. Comparing with the read taken at
    // load time keeps the original constant as long as nothing has changed; one changed row makes
    // the whole list come from the cells.
    const QList<ParameterMapping> read = readRows();
    // Rows that still read as they did when loaded give back the mappings as loaded.
    return read == loadedRead_ ? loaded_ : read;
}

QList<ZqxParameterMappingTable::ParameterMapping> ZqxParameterMappingTable::readRows() const
{
    QList<ParameterMapping> result;
    const QStandardItemModel& model = *table_.source;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Rows without a name in the first column yield no mapping. An empty second column is
        // accepted and becomes an empty constant.
        if (!hasItem(model, row, 0) || !hasItem(model, row, 1) || cellText(model, row, 0).isEmpty())
            continue;
        ParameterMapping mapping;
        mapping.newName = cellText(model, row, 0);
        const QString source = cellText(model, row, 1);
        mapping.newValue = isSourceValue(source) ? ui::param::def::makeParameterReference<QString>(source)
                                                 : ui::param::def::makeConstant<QString>(source);
        mapping.valueMappings = valueMappingsFromText(cellText(model, row, 2));
        result.append(mapping);
    }
    return result;
}

// Both loaded lists are cleared together with the rows. If loaded_ kept its content while
// loadedRead_ became empty, an emptied table would compare equal and return the old mappings.
void ZqxParameterMappingTable::clearParameterMapping()
{
    table_.source->removeRows(0, table_.source->rowCount());
    loaded_.clear();
    loadedRead_.clear();
}

void ZqxParameterMappingTable::validateTable()
{
    QStandardItemModel& model = *table_.source;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (hasItem(model, row, 0))
            newDelegate_->refreshCellValidity(&model, model.index(row, 0));
        if (hasItem(model, row, 1))
            oldDelegate_->refreshCellValidity(&model, model.index(row, 1));
        if (hasItem(model, row, 2))
            valueMapping_->refreshCellValidity(&model, model.index(row, 2));
    }
}

// Collects the messages without changing the table, with rows numbered from 1. One row can add
// several messages; a row whose first two columns are both empty adds none beyond the
// unknown-parameter check, which skips empty names too.
QList<QString> ZqxParameterMappingTable::getWarningMessages() const
{
    const QString title = tr("Parameter Mapping");
    const bool regular = isRegularParameterMapping();
    const QStandardItemModel& model = *table_.source;
    QList<QString> messages;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!hasItem(model, row, 0) || !hasItem(model, row, 1))
            continue;
        const QString n = QString::number(row + 1);
        const QString c0 = cellText(model, row, 0);
        const QString c1 = cellText(model, row, 1);
        const QString c2 = cellText(model, row, 2);
        if (!c0.isEmpty() && regular && !isParamName(c0))
            messages.append(tr("%1 row %2: Parameter '%3' is not valid").arg(title, n, c0));
        if (c0.isEmpty()) {
            if (c1.isEmpty())
                continue;
            messages.append(tr("%1 row %2: First column cannot be empty").arg(title, n));
        }
        // Equal names without value mappings restate what automatic matching by name already does.
        // fixInvalidMappings removes such rows.
        if (!c0.isEmpty() && c0 == c1 && c2.isEmpty())
            messages.append(tr("%1 row %2: Value mappings not specified. All parameters will be automatically mapped "
                               "if the names match. Only configure the ones you want to manually override.")
                                .arg(title, n));
        if (regular && !c2.isEmpty() && !(isParamName(c0) && isSourceValue(c1)))
            messages.append(
                tr("%1 row %2: Value mappings are only valid when first and second columns contain known parameters")
                    .arg(title, n));
        const QStringList malformed = valueMapping_->malformedEntries(c2);
        if (!malformed.isEmpty())
            messages.append(tr("%1 row %2: Value mapping entries not of the form new,old are ignored: %3")
                                .arg(title, n, malformed.join(QLatin1Char(' '))));
    }
    return messages;
}

// Applies repairs that parallel the warnings: it removes rows that cannot stand, clears value
// mappings that have no known parameters, and drops malformed entries. Rows to remove are just
// collected in the loop, so the indexes stay valid while it runs.
void ZqxParameterMappingTable::fixInvalidMappings()
{
    QStandardItemModel& model = *table_.source;
    const bool regular = isRegularParameterMapping();
    QList<int> remove;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!hasItem(model, row, 0) || !hasItem(model, row, 1)) {
            remove.append(row);
            continue;
        }
        const QString c0 = cellText(model, row, 0);
        const QString c1 = cellText(model, row, 1);
        const QString c2 = cellText(model, row, 2);
        // An entirely empty row is removed from a Regular table, since empty text is no parameter
        // name, but stays in a ReplacedBy table.
        if ((regular && !isParamName(c0)) || (c0.isEmpty() && !c1.isEmpty())) {
            remove.append(row);
            continue;
        }
        if (regular && !c2.isEmpty() && !(isParamName(c0) && isSourceValue(c1))) {
            // Just the value mappings are cleared; the row keeps its name and its source, which
            // may be a constant.
            model.item(row, 2)->setText(QString());
            continue;
        }
        if (!c0.isEmpty() && c0 == c1 && c2.isEmpty()) {
            remove.append(row);
            continue;
        }
        // Entries that are not "new,old" pairs are dropped; the rest stay.
        if (!valueMapping_->malformedEntries(c2).isEmpty()) {
            // Parsing and writing again keeps the well-formed pairs: "B,2 bad A,1" becomes "A,1
            // B,2", so the entries may also change order. If none is well formed, the cell ends up
            // empty.
            const auto kept = valueMappingsFromText(c2);
            valueMapping_->setModelData(kept ? valueMappingsText(*kept) : QString(), &model, model.index(row, 2));
        }
    }
    // Removal runs from the last row to the first: with rows 1 and 3 collected, removing 3 leaves
    // the index of 1 unchanged, whereas removing 1 first would move row 3 to 2.
    for (auto it = remove.crbegin(); it != remove.crend(); ++it)
        model.removeRow(*it);
    updateAllValueMappingEnabled();
}
