/*
 * Builds the property form of a transformer, fills it from the definition's structures and turns
 * the user's input back into them and into undoable operations. createForm lays out one of two
 * forms, for a new or an existing transformer, and the methods look fields up by name because
 * neither form has them all. setProperties remembers both the values it was given and the texts
 * the fields then hold; the getters compare against those texts and hand back the original value
 * of an untouched field. A second path keeps the mapping table in step with the choices of the
 * parameter picked in the chooser. endOperation compares the current values with the pending
 * operation and passes a change to the window's operation stack.
 */
#include "zqxtransformerproperties.h"

#include "zqxeditorwindow.h"
#include "zqxrenametransformerdialog.h"

#include <params/categories.h>
#include <params/defform.h>
#include <params/modelform.h>
#include <params/modelparameter.h>
#include <condexpr/expression.h>
#include <params/condition.h>
#include <prompter/qzyvparameterguilinetable.h>
#include <prompter/qzyvparametergroup.h>
#include <prompter/qzyvradioparameter.h>
#include <widgets/qzyvchoicedelegate.h>
#include <widgets/qzyvpushbutton.h>
#include <xformdef/transformer.h>
#include <resources/qzyvthemesettings.h>
#include <uicore/parsabletext.h>
#include <uicore/settingsmanager.h>
#include <uicore/textutil.h>

#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QSet>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QLineEdit>

using ui::param::def::ChoiceSettings;
using ui::param::def::GroupSettings;
using ui::param::def::GroupStyle;
using ui::param::def::Parameter;
using ui::xform::def::TransformerVersion;

namespace {

// These strings tie createForm to the code that reads and writes the fields, so both must use the
// same constant. kNeither and kConditional are values of the kProcessing choice, not field names,
// and kSeparator is an entry that setVersionParameters leaves out of a parameter's choices.
const QString kPackName = QStringLiteral("transformerPackName");
const QString kName = QStringLiteral("transformerName");
const QString kCategories = QStringLiteral("transformerCategories");
const QString kKeywords = QStringLiteral("transformerKeywords");
const QString kProcessing = QStringLiteral("transformerDataProcessingType");
const QString kHolding = QStringLiteral("transformerFeatureHolding");
const QString kDecoration = QStringLiteral("transformerDecorationName");
const QString kCompatibility = QStringLiteral("transformerBackwardsCompatibility");
const QString kComments = QStringLiteral("comments");
const QString kAdvanced = QStringLiteral("transformerAdvancedGrp");
const QString kMappingGroup = QStringLiteral("classificationMappingParam");
const QString kChooser = QStringLiteral("transformerDataProcessingTypeConditionalParameter");
const QString kTable = QStringLiteral("transformerClassificationTableParam");
const QString kValueColumn = QStringLiteral("transformerClassificationTableParameterValueCol");
const QString kOptionColumn = QStringLiteral("kTransformerClassificationTableClassificationCol");
const QString kMessage = QStringLiteral("classificationMessageParameter");
const QString kSeparator = QStringLiteral("-----");
const QString kNeither = QStringLiteral("transformerDataProcessingTypeNeither");
const QString kConditional = QStringLiteral("transformerDataProcessingTypeConditional");

const QStringList& processingWords()
{
    // The order is a rule: a word's index is the integer of its DataProcessingType, 0 source, 1
    // destination, 2 both, 3 neither. setProperties indexes this list with the enum and
    // currentValues turns an index back into the enum, so reordering it would change the meaning
    // of definitions.
    static const QStringList words{QStringLiteral("transformerDataProcessingTypeSource"),
                                   QStringLiteral("transformerDataProcessingTypeDestination"),
                                   QStringLiteral("transformerDataProcessingTypeBoth"), kNeither};
    return words;
}

Parameter propertiesGroup(const QString& name, const QString& prompt, std::vector<Parameter> members,
                          GroupStyle style = GroupStyle::Plain)
{
    // The members keep the order in which they are passed. Only a collapsible group gets the
    // collapse flag.
    GroupSettings group;
    group.set_style(style);
    if (style == GroupStyle::Collapsible)
        group.set_collapse(true);
    for (Parameter& member : members)
        group.members.emplace_back(member);
    return Parameter(name, group, prompt);
}

Parameter propertiesText(const QString& name, const QString& prompt, std::optional<bool> required)
{
    // The required flag has three states: false marks the field optional, while nullopt states
    // nothing, as for the transformer name.
    ui::param::def::TextSettings text;
    text.set_showEditButton(false);
    Parameter parameter(name, text, prompt);
    parameter.setRequired(required);
    return parameter;
}

Parameter propertiesChoice(const QString& name, const QString& prompt, const ui::param::def::ParameterSettings& settings,
                           const QList<ui::param::def::ChoiceElement>& choices)
{
    Parameter parameter(name, settings, prompt);
    ChoiceSettings choiceSettings;
    choiceSettings.choices = choices;
    parameter.setChoiceSettings(choiceSettings);
    return parameter;
}

const QStringList& decorationFiles()
{
    // The theme is searched once, on the first call, and the list is kept for the rest of the
    // process. Without a theme at that moment it stays empty, and the dropdown then offers no
    // icons. Path and suffix are cut off, so "decoration_x.svg" is offered and stored as
    // "decoration_x".
    static const QStringList files = [] {
        QStringList names;
        if (QZYVThemeSettings* theme = QZYVThemeSettings::instance())
            for (const QString& path : theme->getFiles(QStringLiteral("decoration_*")))
                names.append(QFileInfo(path).baseName());
        return names;
    }();
    return files;
}

using ui::param::def::ParamVisibilityState;

// Shown while the classification is "Based on Parameter Value"; `hidden` otherwise.
ui::param::def::DynamicProperty<ParamVisibilityState> shownWhenConditional(ParamVisibilityState hidden, bool withDefaults)
{
    // The visibility follows the kProcessing field through a clause in the form definition, so no
    // code here has to toggle it when the user picks another classification.
    ui::param::def::DynamicProperty<ParamVisibilityState> visibility(hidden);
    visibility.addClause(ui::param::def::makeEqualsExpression(kProcessing, kConditional), ParamVisibilityState::Visible);
    if (withDefaults) {
        visibility.setDefaultValue(hidden);
        visibility.setElseValue(hidden);
    }
    return visibility;
}

// The option texts of the mapping table and the fixed values they stand for.
QString classificationInfoFor(TransformerVersion::DataProcessingType type)
{
    // The inverse of classificationFromInfo, with the same four words as the choices of the
    // table's option column; a new type must be added in all three places. A number without a case
    // of its own reads as source.
    switch (int(type)) {
    case 1: return QStringLiteral("destination");
    case 2: return QStringLiteral("both");
    case 3: return QStringLiteral("neither");
    default: return QStringLiteral("source");
    }
}

// An unknown or empty text gives nullopt rather than a fallback, which lets
// conditionalClassification leave out a row that has no usable option.
std::optional<TransformerVersion::DataProcessingType> classificationFromInfo(const QString& option)
{
    if (option == QLatin1String("destination"))
        return TransformerVersion::DataProcessingType(1);
    if (option == QLatin1String("source"))
        return TransformerVersion::DataProcessingType(0);
    if (option == QLatin1String("neither"))
        return TransformerVersion::DataProcessingType(3);
    if (option == QLatin1String("both"))
        return TransformerVersion::DataProcessingType(2);
    return std::nullopt;
}

// The chooser names the parameter whose value decides the classification, and each table row maps
// one value of it to an option. The group goes only into the form of an existing transformer, so
// code that touches kChooser or kTable has to check for them first.
Parameter classificationMappingGroup()
{
    ui::param::def::DropdownSettings dropdown;
    Parameter chooser(kChooser, dropdown, QObject::tr("Parameter Identifier"));
    // The chooser starts with an empty choice list, not with no list at all; setVersionParameters
    // puts the names in once a version is known.
    ui::param::def::ChoiceSettings none;
    none.choices = QList<ui::param::def::ChoiceElement>();
    chooser.setChoiceSettings(none);
    chooser.setVisibility(shownWhenConditional(ParamVisibilityState::Hidden, false));

    ui::param::def::TableSettings table;
    table.columns.emplace_back(Parameter(kValueColumn, ui::param::def::TextSettings(), QObject::tr("Parameter Value")));
    Parameter option = propertiesChoice(
        kOptionColumn, QObject::tr("Classification"), ui::param::def::DropdownSettings(),
        {ui::param::def::makeChoiceElement(QStringLiteral("destination"), QObject::tr("Destination")),
         ui::param::def::makeChoiceElement(QStringLiteral("source"), QObject::tr("Source")),
         ui::param::def::makeChoiceElement(QStringLiteral("neither"), QObject::tr("Neither Source nor Destination")),
         ui::param::def::makeChoiceElement(QStringLiteral("both"), QObject::tr("Both Source and Destination"))});
    // Destination is the fallback throughout: here for a new row, in
    // syncClassificationTableWithAvailableChoices for a value without a row, and in
    // conditionalClassification for the default and else values. The message below promises it to
    // the user, so all of them have to change together.
    option.setDefaultValue(QVariant(QStringLiteral("destination")));
    table.columns.emplace_back(option);
    Parameter mapping(kTable, table, QString());
    mapping.setRequired(false);

    Parameter message(kMessage, ui::param::def::MessageSettings(),
                      QObject::tr("If unspecified, any new parameter value will default to \"Destination\""));
    Parameter group = propertiesGroup(kMappingGroup, QObject::tr("Classification Mapping for this Version"),
                                      {chooser, mapping, message});
    // The whole group disappears, with its table and message, unless the classification is
    // conditional. The chooser carries a condition of its own as well.
    group.setVisibility(shownWhenConditional(ParamVisibilityState::HiddenIgnored, true));
    return group;
}

QString propertiesListText(const QList<QString>& items)
{
    return ui::core::listToString(items, QStringLiteral(" "), true, false);
}

} // namespace

// createForm runs as an argument of the base constructor, before the members of this class exist,
// so it must not use them.
ZqxTransformerProperties::ZqxTransformerProperties(bool newTransformerMode, QWidget* parent)
    : QZYVQueryView(createForm(newTransformerMode), parent, true, true, true)
{
    setObjectName(newTransformerMode ? QStringLiteral("NewTransformerProperties")
                                     : QStringLiteral("TransformerProperties"));
    // This sets a placeholder, not a value: an empty field still reads as an empty string. Fields
    // that the form lacks are skipped, which is why the calls need no check of the mode.
    auto defaultText = [this](const QString& name, const QString& text) {
        if (QZYVParameter* field = parameterNamed(name))
            if (auto* edit = field->findChild<QLineEdit*>())
                edit->setPlaceholderText(text);
    };
    defaultText(kPackName, tr("<publisher-uid>.<package-uid>"));
    defaultText(kName, tr("DemoGreeter"));
    // When findData does not find the conditional entry, the last one is taken instead. That holds
    // only as long as createForm keeps the conditional choice at the end of its list.
    if (newTransformerMode) {
        // A conditional classification needs the version's parameters, which a new transformer has not.
        if (QZYVParameter* field = parameterNamed(kProcessing))
            if (auto* combo = field->findChild<QComboBox*>())
                if (auto* items = qobject_cast<QStandardItemModel*>(combo->model()))
                    if (QStandardItem* item = items->item(combo->findData(kConditional) >= 0
                                                              ? combo->findData(kConditional)
                                                              : combo->count() - 1)) {
                        item->setEnabled(false);
                        item->setToolTip(tr("Add parameters to enable this option"));
                    }
    }
    // The widget is swapped only when the base class has not already made a radio field. If the
    // view refuses the replacement, it has not taken the new widget over, so it is deleted here;
    // the tables below follow the same pattern.
    if (QZYVParameter* holding = parameterNamed(kHolding); holding && !qobject_cast<QZYVRadioParameter*>(holding)) {
        auto* radio = new QZYVRadioParameter(form()->parameterByName(kHolding), nullptr, this);
        if (!replaceParameterWidget(radio))
            delete radio;
    }
    // Tables of the form are edited as tables.
    for (const QString& name : {kKeywords, kTable}) {
        if (!parameterNamed(name) || qobject_cast<QZYVParameterGuiLineTable*>(parameterNamed(name)))
            continue;
        auto* table = new QZYVParameterGuiLineTable(form()->parameterByName(name), nullptr, this);
        if (!replaceParameterWidget(table)) {
            delete table;
            continue;
        }
        // The table is kept in a member because the mapping code works on the widget itself, its
        // rows, delegate and model, and not only on the form's value.
        if (name == kTable)
            classificationTable_ = table;
    }
    if (parameterNamed(kChooser)) {
        // Picking another parameter changes both the pick list of the value column and the rows.
        // writeConditionalClassification blocks this signal and makes the same two calls itself.
        connect(this, &QZYVQueryView::parameterChanged, this, [this](const QString& name, const QString& value) {
            if (name == kChooser) {
                updateClassificationColumnChoices(value);
                syncClassificationTableWithAvailableChoices(value);
            }
        });
        updateClassificationColumnChoices(parameterValue(kChooser));
        syncClassificationTableWithAvailableChoices(parameterValue(kChooser));
    }
    if (classificationTable_)
        connect(classificationTable_, &QZYVParameterGuiLineTable::valueChanged, this,
                &ZqxTransformerProperties::onClassificationTableChanged);
    if (!newTransformerMode) {
        if (auto* advanced = qobject_cast<QZYVParameterGroup*>(parameterNamed(kAdvanced))) {
            // In this form the group's only member is the appearance group, which is hidden while
            // the classification is neither source nor destination. The group has to stay visible
            // even then, since it also holds the rename button.
            advanced->forceGroupVisible();
            renameButton_ = new QZYVPushButton(QStringLiteral("kTransformerRename"),
                                               tr("Rename this Transformer%1").arg(QChar(0x2026)), advanced);
            renameButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            QGridLayout* grid = advanced->getGroupLayout();
            // rowCount() gives the first row below the existing ones, and a column span of -1
            // stretches the cell to the right edge of the grid.
            grid->addWidget(renameButton_, grid->rowCount(), 0, 1, -1, Qt::AlignLeft);
            connect(renameButton_, &QPushButton::clicked, this, &ZqxTransformerProperties::onRenameTransformerClicked);
        }
    }
}

void ZqxTransformerProperties::onRenameTransformerClicked()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window)
        return;
    // The form for an existing transformer has no name field, so the current name and its aliases
    // come from the window. The result is only announced by a signal; nothing is renamed here, and
    // without a result nothing is emitted.
    const ui::xform::def::Transformer transformer = window->currentTransformer();
    if (std::optional<ZqxRenameResult> result =
            renameTransformer(transformer.info.name, transformer.info.historicalNames, this))
        emit transformerRenamed(result->newName, result->updatedAliases, result->overwrite);
}

ZqxTransformerProperties::~ZqxTransformerProperties() = default;

ui::param::model::Form* ZqxTransformerProperties::createForm(bool isNew)
{
    // Returns a new form model that the constructor passes to the base class. A new transformer
    // gets the name group and may get the compatibility box; an existing one gets the mapping
    // group and the comments.
    ui::param::def::Form form;
    if (isNew)
        form.append(propertiesGroup(QStringLiteral("transformerNameGrp"), QObject::tr("Name"),
                                    {propertiesText(kPackName, QObject::tr("Package Name"), false),
                                     propertiesText(kName, QObject::tr("Transformer Name"), std::nullopt)}));

    QList<ui::param::def::ChoiceElement> categories;
    // Each category by its name: what the definition stores and the gallery shows.
    for (const auto& entry : ui::param::model::Categories::instance().entries())
        categories.append(ui::param::def::makeChoiceElement(entry.value, entry.value));
    // One keyword a row.
    ui::param::def::TableSettings keywordTable;
    // A table with a single column: setProperties writes one row for each keyword and getKeywords
    // reads the rows back with a width of 1.
    keywordTable.columns.emplace_back(
        Parameter(QStringLiteral("RelatedKeyword"), ui::param::def::TextSettings(), QObject::tr("Related Keyword")));
    Parameter keywords(kKeywords, keywordTable, QObject::tr("Related Keywords"));
    keywords.setRequired(false);
    // The conditional entry must stay last, because the constructor falls back to the last entry
    // when it disables that choice for a new transformer. The order of this list is otherwise
    // free, since values are matched by word and not by position.
    QList<ui::param::def::ChoiceElement> processing{
        ui::param::def::makeChoiceElement(kNeither, QObject::tr("Neither Source nor Destination")),
        ui::param::def::makeChoiceElement(processingWords().at(0), QObject::tr("Source")),
        ui::param::def::makeChoiceElement(processingWords().at(1), QObject::tr("Destination")),
        ui::param::def::makeChoiceElement(processingWords().at(2), QObject::tr("Both Source and Destination")),
        ui::param::def::makeChoiceElement(kConditional, QObject::tr("Based on Parameter Value"))};
    Parameter classification = propertiesChoice(
        kProcessing, isNew ? QObject::tr("Classification") : QObject::tr("Classification for This Version"),
        ui::param::def::DropdownSettings(), processing);
    // The same state that setProperties shows when a version has no processing type.
    classification.setDefaultValue(QVariant(kNeither));
    form.append(propertiesGroup(QStringLiteral("transformerQuickAddGrp"), QObject::tr("Quick Add Settings"),
                                {propertiesChoice(kCategories, QObject::tr("Categories"),
                                                  ui::param::def::ListboxSettings(), categories),
                                 keywords, classification}));
    if (!isNew)
        form.append(classificationMappingGroup());

    // The three words are the ones that setProperties writes and getFeatureHolding compares; a
    // word missing there would read back as no holding option.
    Parameter holding = propertiesChoice(
        kHolding, isNew ? QObject::tr("Blocking Behavior") : QObject::tr("Blocking Behavior for This Version"),
        ui::param::def::RadioSettings(),
        {ui::param::def::makeChoiceElement(QStringLiteral("none"), QObject::tr("Does Not Block")),
         ui::param::def::makeChoiceElement(QStringLiteral("all"), QObject::tr("Always Blocks")),
         ui::param::def::makeChoiceElement(QStringLiteral("grouped"), QObject::tr("Blocks Per Group"))});
    holding.setDefaultValue(QVariant(QStringLiteral("none")));
    form.append(holding);

    QList<ui::param::def::ChoiceElement> decorations;
    for (const QString& name : decorationFiles())
        decorations.append(ui::param::def::makeChoiceElement(name, name));
    Parameter decoration =
        propertiesChoice(kDecoration, QObject::tr("Decoration Icon"), ui::param::def::DropdownSettings(), decorations);
    decoration.setRequired(false);
    // The decoration icon is offered unless the transformer neither reads nor writes data.
    Parameter appearance = propertiesGroup(QStringLiteral("transformerAppearanceGrp"), QObject::tr("Appearance"), {decoration});
    ui::param::def::DynamicProperty<ParamVisibilityState> appearanceShown(ParamVisibilityState::Visible);
    // The first state is Visible and the clause hides the group for one value, so a conditional
    // classification keeps the icon on offer.
    appearanceShown.addClause(ui::param::def::ExpressionBuilder::anyOfExpression(
                                  {ui::param::def::makeEqualsExpression(kProcessing, kNeither)}),
                              ParamVisibilityState::Hidden);
    appearance.setVisibility(appearanceShown);
    std::vector<Parameter> advanced{appearance};
    const bool internal = ui::core::stringToBoolean(
        ui::core::SettingsManager::getInternalVornixDeveloperModeParam(QStringLiteral("ModrakeInternalFeatures"),
                                                                       QStringLiteral("false")));
    // The box exists only for a new transformer, and only with the internal setting or in test
    // mode. In every other case getBackwardsCompatibility answers false because the field is
    // missing.
    if (isNew && (internal || ui::core::SettingsManager::instance()->testMode())) {
        Parameter compatibility(kCompatibility, ui::param::def::CheckboxSettings(),
                                QObject::tr("Make this transformer compatible with ZYV 2023 and 2024"));
        compatibility.setDefaultValue(QVariant(ui::param::def::CheckboxSettings().uncheckedValue()));
        advanced.push_back(
            propertiesGroup(QStringLiteral("transformerCompatibilityGrp"), QObject::tr("Compatibility"), {compatibility}));
    }
    form.append(propertiesGroup(kAdvanced, QObject::tr("Advanced"), advanced,
                                GroupStyle::Collapsible));
    if (!isNew) {
        Parameter comments = propertiesText(kComments, QObject::tr("Comments"), false);
        // The field holds encoded text, so setProperties encodes the comments before writing them
        // and getComments decodes what it reads.
        comments.setLiteralType(Parameter::LiteralType::StringEncoded);
        form.append(propertiesGroup(QStringLiteral("transformerCommentGrp"), QObject::tr("Developer Comments"),
                                    {comments}, GroupStyle::Collapsible));
    }
    return new ui::param::model::Form(form, nullptr, nullptr);
}

bool ZqxTransformerProperties::hasParameter(const QString& name) const
{
    return form()->parameterByName(name) != nullptr;
}

QString ZqxTransformerProperties::parameterValue(const QString& name) const
{
    // A missing field and an empty one both give an empty string. Callers for which the difference
    // matters ask hasParameter first.
    const ui::param::model::Parameter* parameter = form()->parameterByName(name);
    return parameter ? parameter->value() : QString();
}

void ZqxTransformerProperties::setParameterValue(const QString& name, const QString& value)
{
    // A name that this form lacks is ignored, so callers can set fields that exist in one of the
    // two forms only.
    if (hasParameter(name))
        setQueryValues({{name, value}}, true);
}

bool ZqxTransformerProperties::unchanged(const QString& name) const
{
    // Compares with the text that the field held right after setProperties, not with the text that
    // was sent to it. Before the first setProperties nothing is recorded, so every field counts as
    // changed and is read from the form.
    return shownTexts_.contains(name) && shownTexts_.value(name) == parameterValue(name);
}

void ZqxTransformerProperties::setProperties(const ui::xform::def::TransformerInfo& info, const TransformerVersion& version)
{
    if (hasParameter(kName)) {
        // Splits at the last dot, because the package part may contain dots itself:
        // "acme.tools.Greeter" becomes "acme.tools" and "Greeter". updateProperties joins the two
        // parts again.
        const qsizetype dot = info.name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) {
            setParameterValue(kName, info.name);
        } else {
            setParameterValue(kPackName, info.name.left(dot));
            setParameterValue(kName, info.name.mid(dot + 1));
        }
    }
    // The version's parameters come first: writeConditionalClassification, reached through the
    // next call, needs their choices to build the table's rows.
    setVersionParameters(version.form);
    setProperties(Values{info.keywords, info.categories, version.dataProcessingType, version.featureHolding,
                         info.comments, info.decorationName});
    // The operation starts from the values as the getters report them now, so a later comparison
    // sets like against like.
    pending_ = std::make_unique<ZqxTransformerPropertiesOperation>(*this, currentValues());
}

void ZqxTransformerProperties::setProperties(const Values& values)
{
    QHash<QString, QString> texts;
    QList<QStringList> keywordRows;
    for (const QString& keyword : values.keywords)
        keywordRows.append({keyword});
    texts.insert(kKeywords, QZYVParameterGuiLineTable::valueOfRows(keywordRows));
    texts.insert(kCategories, propertiesListText(values.categories));
    QString processing = kNeither;
    const TransformerVersion::DynamicDataProcessingType* dynamic = nullptr;
    if (values.dataProcessingType) {
        // A fixed type is used as an index into the words, so 2 gives the word for both; a number
        // outside the list falls back to kNeither. The other alternative of the variant is the
        // conditional type, which is written further down.
        if (const auto* fixed = std::get_if<TransformerVersion::DataProcessingType>(&*values.dataProcessingType))
            processing = processingWords().value(int(*fixed), kNeither);
        else
            dynamic = std::get_if<TransformerVersion::DynamicDataProcessingType>(&*values.dataProcessingType);
    }
    if (dynamic) {
        processing = kConditional;
        writeConditionalClassification(*dynamic);
    } else {
        // Without conditions, the chooser and the table must not keep entries of the definition
        // shown before.
        if (hasParameter(kChooser))
            setParameterValue(kChooser, QString());
        if (classificationTable_)
            classificationTable_->clearValue();
    }
    texts.insert(kProcessing, processing);
    QString holding = QStringLiteral("none");
    // A missing option and DoesNotBlock both show as "none". getFeatureHolding still tells them
    // apart as long as the field is untouched, because it then returns the original.
    if (values.featureHolding == TransformerVersion::HoldOption::BlocksPerGroup)
        holding = QStringLiteral("grouped");
    else if (values.featureHolding && values.featureHolding != TransformerVersion::HoldOption::DoesNotBlock)
        holding = QStringLiteral("all");
    texts.insert(kHolding, holding);
    texts.insert(kComments, ui::core::zyvParsableTextEncode(values.comments.join(QLatin1Char('\n'))));
    texts.insert(kDecoration, values.decorationName.value_or(QString()));
    // Drops the fields that this form lacks, such as the comments of a new transformer. erase()
    // already returns the next entry, so the iterator moves on only in the other branch.
    for (auto it = texts.begin(); it != texts.end();) {
        if (!hasParameter(it.key()))
            it = texts.erase(it);
        else
            ++it;
    }
    setQueryValues(texts, true);
    // From here on the fields show these values. shown_ and shownTexts_ belong together: a getter
    // returns the value from the first when the second still matches the field.
    shown_ = values;
    shownTexts_.clear();
    // The texts are read back from the form, so a field that stores its text in another shape does
    // not look edited.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        shownTexts_.insert(it.key(), parameterValue(it.key()));
    // The chooser and the table were written directly and are not in texts. Recording them here,
    // after the rows were synchronised, keeps rows added by the program from counting as an edit.
    for (const QString& name : {kChooser, kTable})
        if (hasParameter(name))
            shownTexts_.insert(name, parameterValue(name));
    if (pending_)
        pending_->setPrev(values);
}

void ZqxTransformerProperties::updateProperties(ui::xform::def::TransformerInfo& info, TransformerVersion& version) const
{
    // Only the form for a new transformer has the name fields; otherwise info.name stays as it is.
    // An empty package gives the bare name without a leading dot.
    if (hasParameter(kName)) {
        const QString package = parameterValue(kPackName);
        info.name = package.isEmpty() ? parameterValue(kName) : package + QLatin1Char('.') + parameterValue(kName);
    }
    const Values values = currentValues();
    info.categories = values.categories;
    info.keywords = values.keywords;
    info.comments = values.comments;
    info.decorationName = values.decorationName;
    version.dataProcessingType = values.dataProcessingType;
    version.featureHolding = values.featureHolding;
}

QList<QString> ZqxTransformerProperties::getKeywords() const
{
    // An untouched field returns the stored list as it was. An edited one is rebuilt: blank rows
    // are dropped and the others trimmed, so " road " becomes "road".
    if (unchanged(kKeywords))
        return shown_.keywords;
    QList<QString> keywords;
    for (const QStringList& row : QZYVParameterGuiLineTable::rowsOfValue(parameterValue(kKeywords), 1))
        if (!row.first().trimmed().isEmpty())
            keywords.append(row.first().trimmed());
    return keywords;
}

QList<QString> ZqxTransformerProperties::getCategories() const
{
    if (unchanged(kCategories))
        return shown_.categories;
    return ui::core::stringToList(parameterValue(kCategories), QStringLiteral(" "));
}

std::optional<TransformerVersion::HoldOption> ZqxTransformerProperties::getFeatureHolding() const
{
    // An untouched field keeps the stored option, even an explicit DoesNotBlock. Once the field is
    // changed, "none" gives nullopt.
    if (unchanged(kHolding))
        return shown_.featureHolding;
    const QString value = parameterValue(kHolding);
    if (value == QLatin1String("all"))
        return TransformerVersion::HoldOption::AlwaysBlocks;
    if (value == QLatin1String("grouped"))
        return TransformerVersion::HoldOption::BlocksPerGroup;
    return std::nullopt;
}

QList<QString> ZqxTransformerProperties::getComments() const
{
    if (!hasParameter(kComments))
        return {};
    if (unchanged(kComments))
        return shown_.comments;
    const QString text = ui::core::zyvParsableTextDecode(parameterValue(kComments));
    // Splitting an empty string would give a list with one empty line, so no text gives an empty
    // list instead. Blank lines between others are kept: "a", an empty line and "b" come back as
    // three entries.
    return text.isEmpty() ? QList<QString>() : text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

std::optional<QString> ZqxTransformerProperties::getDecorationName() const
{
    // An untouched field returns the stored name, whatever the dropdown offers. An edited field
    // that is empty means no icon.
    if (unchanged(kDecoration))
        return shown_.decorationName;
    const QString value = parameterValue(kDecoration);
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

bool ZqxTransformerProperties::getBackwardsCompatibility() const
{
    if (!hasParameter(kCompatibility))
        return false;
    return parameterValue(kCompatibility) == ui::param::def::CheckboxSettings().checkedValue();
}

ZqxTransformerProperties::Values ZqxTransformerProperties::currentValues() const
{
    Values values;
    values.keywords = getKeywords();
    values.categories = getCategories();
    // A conditional classification lives in three fields, so it counts as untouched only when the
    // word, the chooser and the table all are. The stored type is then returned whole, with any
    // clauses that the table cannot show.
    const bool conditionalUnchanged = (!hasParameter(kChooser) || unchanged(kChooser))
                                      && (!hasParameter(kTable) || unchanged(kTable));
    if (!hasParameter(kProcessing) || (unchanged(kProcessing) && conditionalUnchanged)) {
        values.dataProcessingType = shown_.dataProcessingType;
    } else {
        const QString value = parameterValue(kProcessing);
        const qsizetype index = processingWords().indexOf(value);
        // Only indexes 0 to 2 give a fixed type. Index 3, neither, leaves the value unset once the
        // user has picked it, which setProperties shows as neither again.
        if (index >= 0 && index < 3)
            values.dataProcessingType = TransformerVersion::DataProcessing(TransformerVersion::DataProcessingType(index));
        else if (value == kConditional)
            values.dataProcessingType = conditionalClassification();
    }
    values.featureHolding = getFeatureHolding();
    values.comments = getComments();
    values.decorationName = getDecorationName();
    return values;
}

void ZqxTransformerProperties::setVersionParameters(const ui::param::def::Form& form)
{
    // The qualified call is needed because the argument named form hides the member function.
    ui::param::model::Parameter* chooser = QZYVQueryView::form()->parameterByName(kChooser);
    choicesByParameter_.clear();
    if (!chooser)
        return;
    Parameter definition = chooser->definition();
    ui::param::def::ChoiceSettings offered;
    QList<ui::param::def::ChoiceElement> names;
    ui::param::def::walkParameters(form.parameters(), [this, &names](const Parameter& parameter) {
        // The entry is made before the check, so a parameter without choices of its own is known
        // with an empty list. That differs from an unknown name, for which
        // findClassificationOperationChoices returns null.
        QStringList& values = choicesByParameter_[parameter.name()];
        const auto& choices = parameter.choiceSettings();
        if (!choices || !choices->isUserDefined())
            return;
        // Only parameters with user-defined choices are offered in the chooser, even if their list
        // is not set. Separator lines are not values and are left out below.
        names.append(ui::param::def::makeChoiceElement(parameter.name()));
        if (choices->choices)
            for (const auto& choice : *choices->choices)
                if (choice.value() != kSeparator)
                    values.append(choice.value());
    });
    offered.choices = names;
    definition.setChoiceSettings(offered);
    // The definition was copied, changed and is now written back; the widget reads its
    // configuration only after that, or it would show the old names.
    chooser->updateDefinition(definition);
    if (QZYVParameter* field = parameterNamed(kChooser))
        field->updateFromParameterConfig();
    syncClassificationTableWithAvailableChoices(parameterValue(kChooser));
}

const QStringList* ZqxTransformerProperties::findClassificationOperationChoices(const QString& name) const
{
    // The pointer leads into choicesByParameter_ and is valid only until that hash changes, so
    // callers use it at once and do not keep it.
    const auto found = choicesByParameter_.constFind(name);
    return found == choicesByParameter_.cend() ? nullptr : &*found;
}

void ZqxTransformerProperties::updateClassificationColumnChoices(const QString& name)
{
    const QStringList* choices = findClassificationOperationChoices(name);
    if (!choices || choices->isEmpty() || !classificationTable_)
        return;
    // The delegate is made once and then reused; a change of parameter only replaces its choices.
    auto* delegate = qobject_cast<QZYVChoiceDelegate*>(classificationTable_->delegateForColumn(0));
    if (!delegate) {
        // The value column takes a pick list from now on: the parameter's choices.
        delegate = new QZYVChoiceDelegate(classificationTable_->tableWidget()->view());
        delegate->setEditable(false, nullptr);
        classificationTable_->tableWidget()->view()->setItemDelegateForColumn(0, delegate);
    }
    // The added empty string in front lets a cell be blank.
    delegate->setChoices(QStringList{QString()} + *choices);
}

void ZqxTransformerProperties::syncClassificationTableWithAvailableChoices(const QString& name)
{
    const QStringList* choices = findClassificationOperationChoices(name);
    if (!choices || !classificationTable_)
        return;
    // Holds the choices that have no row yet. With choices A, B, C and rows C=source, X=both,
    // A=neither, the rows for C and A are kept, X is dropped, B is added as destination, and the
    // sorted result is A=neither, B=destination, C=source.
    QSet<QString> open(choices->cbegin(), choices->cend());
    QList<QPair<QString, QString>> rows;
    for (const QStringList& row : QZYVParameterGuiLineTable::rowsOfValue(parameterValue(kTable), 2)) {
        // remove() succeeds once for each choice, so rows for values that no longer exist and
        // second rows for the same value both fall out here.
        if (open.remove(row.at(0)))
            rows.append({row.at(0), row.at(1)});
    }
    for (const QString& choice : *choices) {
        if (open.remove(choice))
            rows.append({choice, QStringLiteral("destination")});
    }
    // Every value left in rows is one of the choices, so indexOf always finds it and the table
    // follows the parameter's own order.
    std::stable_sort(rows.begin(), rows.end(), [choices](const auto& a, const auto& b) {
        return choices->indexOf(a.first) < choices->indexOf(b.first);
    });
    QList<QStringList> cells;
    for (const auto& [value, option] : rows)
        cells.append({value, option});
    // A known parameter without choices ends up here with no rows and empties the table, while an
    // unknown name returned earlier and left it alone.
    classificationTable_->setRows(cells);
    disableClassificationTableColumns();
}

void ZqxTransformerProperties::onClassificationTableChanged()
{
    disableClassificationTableColumns();
}

void ZqxTransformerProperties::disableClassificationTableColumns()
{
    if (!classificationTable_)
        return;
    static const QFont light = [] {
        QFont font;
        font.setWeight(QFont::Weight(200));
        return font;
    }();
    QStandardItemModel* model = classificationTable_->tableModel();
    const QBrush grey(QColor(94, 94, 94), Qt::SolidPattern);
    // Styling the cells goes through setData, which makes the model report changes; unblocked,
    // these could come back as valueChanged and call this method again. The view hears nothing of
    // the new colours either, so it is repainted explicitly at the end.
    QSignalBlocker blocker(model);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        model->setData(index, grey, Qt::ForegroundRole);
        model->setData(index, light, Qt::FontRole);
    }
    classificationTable_->tableWidget()->view()->viewport()->update();
}

TransformerVersion::DataProcessing ZqxTransformerProperties::conditionalClassification() const
{
    // Builds one equality clause for each row. With the chooser on MODE and a row READ=source, the
    // clause says that MODE equal to READ gives type 0. Without a chosen parameter there are no
    // clauses and the result is always destination.
    TransformerVersion::DynamicDataProcessingType dynamic(TransformerVersion::DataProcessingType(1));
    const QString chooser = parameterValue(kChooser);
    if (hasParameter(kTable) && hasParameter(kChooser) && !chooser.isEmpty()) {
        for (const QStringList& row : QZYVParameterGuiLineTable::rowsOfValue(parameterValue(kTable), 2))
            if (const auto type = classificationFromInfo(row.at(1)))
                dynamic.addClause(ui::param::def::makeEqualsExpression(chooser, row.at(0)), *type);
    }
    dynamic.setDefaultValue(TransformerVersion::DataProcessingType(1));
    dynamic.setElseValue(TransformerVersion::DataProcessingType(1));
    return dynamic;
}

void ZqxTransformerProperties::writeConditionalClassification(const TransformerVersion::DynamicDataProcessingType& dynamic)
{
    QString name;
    if (classificationTable_) {
        QList<QStringList> rows;
        for (const auto& clause : dynamic.clauses()) {
            // The table can show only plain comparisons with a value, so other conditions get no
            // row. They are not lost while the fields are untouched, since currentValues then
            // returns the stored type.
            const auto* equals = std::get_if<ui::condexpr::Equals<vxk::Encoding::Utf16>>(&clause.condition.base());
            if (!equals)
                continue;
            rows.append({ui::param::def::fromConditionText(equals->value), classificationInfoFor(clause.value)});
            // Each clause overwrites the name, so the chooser gets the parameter of the last
            // equality clause.
            name = ui::param::def::fromConditionText(equals->reference.name);
        }
        classificationTable_->setRows(rows);
    }
    if (hasParameter(kChooser)) {
        // With signals blocked, setting the chooser does not start the parameterChanged handler;
        // the two updates run once, below, after the rows and the name are both in place.
        QSignalBlocker blocker(this);
        setParameterValue(kChooser, name);
    }
    // The synchronisation also adds rows for choices that no clause mentions, as destination,
    // which matches the fallback of conditionalClassification.
    if (!name.isEmpty()) {
        updateClassificationColumnChoices(name);
        syncClassificationTableWithAvailableChoices(name);
    } else if (classificationTable_) {
        classificationTable_->clearValue();
    }
}

std::unique_ptr<ZqxTransformerPropertiesOperation> ZqxTransformerProperties::takePendingOperation()
{
    // Null means that there is nothing to undo: either setProperties has not run yet or the values
    // match the starting ones.
    if (!pending_ || !pending_->isChanged())
        return nullptr;
    const Values now = currentValues();
    pending_->setChanged(now);
    std::unique_ptr<ZqxTransformerPropertiesOperation> taken = std::move(pending_);
    // The next operation starts from the values that end this one, so consecutive edits join
    // without a gap and the same change is not taken twice.
    pending_ = std::make_unique<ZqxTransformerPropertiesOperation>(*this, now);
    return taken;
}

int ZqxTransformerProperties::endOperation(bool&)
{
    // By the time the stack gets the operation, pending_ already holds its successor. If doing it
    // leads back to setProperties, setPrev acts on that successor and not on the operation under
    // way.
    std::unique_ptr<ZqxTransformerPropertiesOperation> operation = takePendingOperation();
    if (!operation)
        return kNothingToPush;
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->operationStack()->doOperation(std::move(operation));
    return kOperationPushed;
}

#include "moc_zqxtransformerproperties.cpp"
