/*
 * Turns the result of a comparison into colours on two property views that already exist. Most
 * methods take a change record, fetch a theme colour and ask the widgets of each side to paint the
 * parts whose flag or optional is set. Tables work differently: their item models are compared
 * here, the cells are coloured through the models, and the outcome helps decide whether a feature
 * type's tab is marked. No state is kept between calls; the marks live in the widgets and models
 * passed in.
 */
#include "compare/tldiffpropertiesstyler.h"

#include "editors/qzyvdocumentpropertieswidget.h"
#include "editors/qzyvinputioview.h"
#include "editors/qzyvoutputioview.h"
#include "params/modelparameter.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/qzyvparameterdefinitioneditor.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvcomparetablemodels.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QWidget>

namespace {

// Takes a pointer to a theme getter, so the three highlight methods differ only in the getter they
// name. Without a theme instance the result is an invalid QColor.
QColor themeColour(ui::core::Colour<int> (QZYVThemeSettings::*colour)() const)
{
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    return theme ? (theme->*colour)().toQColor() : QColor();
}

// Each cell gets the colour twice: as a QColor under the styler's own role, and as a brush under
// the standard background role, which Qt's item views paint by default. The indexes must come from
// the given model.
void highlightCells(QAbstractItemModel& model, const QModelIndexList& cells, const QColor& colour)
{
    for (const QModelIndex& cell : cells) {
        model.setData(cell, colour, TLDiffPropertiesStyler::DiffHighlightRole);
        model.setData(cell, QBrush(colour), Qt::BackgroundRole);
    }
}

// A parameter present on one side only: value and label in the side's colour.
void styleOneSided(QZYVQueryView& view, const QString& name, const QColor& colour)
{
    // The view may have no widget for this parameter; then nothing is marked.
    if (QZYVParameter* widget = view.parameterNamed(name)) {
        widget->styleValue(colour);
        widget->styleLabel(colour);
    }
}

} // namespace

QColor TLDiffPropertiesStyler::deletedHighlight()
{
    return themeColour(&QZYVThemeSettings::diffPropertyViewDeletedHighlightColour);
}

QColor TLDiffPropertiesStyler::addedHighlight()
{
    return themeColour(&QZYVThemeSettings::diffPropertyViewAddedHighlightColour);
}

QColor TLDiffPropertiesStyler::modifiedHighlight()
{
    return themeColour(&QZYVThemeSettings::diffPropertyViewModifiedHighlightColour);
}

void TLDiffPropertiesStyler::styleLabel(QLabel& before, QLabel& after)
{
    // Setting the sheet replaces one the label had before. QColor::name() writes #rrggbb and drops
    // the alpha value, so pure red with alpha 128 becomes #ff0000.
    const QString sheet = QStringLiteral("QLabel { background-color: %1; }").arg(modifiedHighlight().name());
    before.setStyleSheet(sheet);
    after.setStyleSheet(sheet);
}

void TLDiffPropertiesStyler::styleEnabled(QWidget& before, QWidget& after)
{
    // This label has a different object name on each side, while the run-time order label has the
    // same name on both.
    styleModifiedLabels({{&before, QStringLiteral("beforeEnabled")}, {&after, QStringLiteral("afterEnabled")}});
}

void TLDiffPropertiesStyler::styleRunTimeOrder(QWidget& before, QWidget& after)
{
    styleModifiedLabels({{&before, QStringLiteral("RunTimeOrder")}, {&after, QStringLiteral("RunTimeOrder")}});
}

void TLDiffPropertiesStyler::styleModifiedLabels(const QList<Label>& labels)
{
    const QString sheet = QStringLiteral("QLabel { background-color: %1 }").arg(modifiedHighlight().name());
    for (const Label& entry : labels) {
        // An entry with a null parent, or with no label of that name anywhere below the parent, is
        // passed over and the rest of the list is still styled.
        if (!entry.parent)
            continue;
        if (auto* label = entry.parent->findChild<QLabel*>(entry.objectName))
            label->setStyleSheet(sheet);
    }
}

void TLDiffPropertiesStyler::styleParameters(const ParameterChanges& parameters, QZYVQueryView& before,
                                             QZYVQueryView& after)
{
    styleDeletedParams(parameters.deleted(), before);
    styleAddedParams(parameters.added(), after);
    styleModifiedParams(parameters.modified(), before, after);
}

void TLDiffPropertiesStyler::styleDeletedParams(const ui::wksp::diff::Deleted<Parameter>& deleted,
                                                QZYVQueryView& view)
{
    const QColor colour = deletedHighlight();
    for (const auto& change : deleted)
        styleOneSided(view, change.get().name(), colour);
}

void TLDiffPropertiesStyler::styleAddedParams(const ui::wksp::diff::Added<Parameter>& added, QZYVQueryView& view)
{
    const QColor colour = addedHighlight();
    for (const auto& change : added)
        styleOneSided(view, change.get().name(), colour);
}

void TLDiffPropertiesStyler::styleModifiedParams(const ModifiedParameters& modified, QZYVQueryView& before,
                                                 QZYVQueryView& after)
{
    // Only the presence of the two optionals counts here; what they hold is not read.
    for (const auto& change : modified)
        styleModifiedParam(change.before.get(), before, change.after.get(), after,
                           change.properties.value.has_value(), change.properties.label.has_value());
}

void TLDiffPropertiesStyler::styleModifiedParams(const ModifiedParameters& modified, QZYVQueryView& view)
{
    // With a single view the widget is found by the name of the before parameter; the after
    // parameter is not consulted.
    for (const auto& change : modified)
        styleModifiedParam(change.before.get(), view, change.properties.value.has_value(),
                           change.properties.label.has_value());
}

void TLDiffPropertiesStyler::styleModifiedParam(const Parameter& before, QZYVQueryView& beforeView,
                                                const Parameter& after, QZYVQueryView& afterView,
                                                bool valueDiffers, bool labelDiffers)
{
    if (!valueDiffers && !labelDiffers)
        return;
    // Each side is searched by its own parameter's name, so the two names need not be equal.
    QZYVParameter* left = beforeView.parameterNamed(before.name());
    QZYVParameter* right = afterView.parameterNamed(after.name());
    // A modified parameter is marked on both sides or on neither: if one view lacks the widget,
    // the other keeps its look too.
    if (!left || !right)
        return;
    const QColor colour = modifiedHighlight();
    if (valueDiffers) {
        left->styleValue(colour);
        right->styleValue(colour);
    }
    if (labelDiffers) {
        left->styleLabel(colour);
        right->styleLabel(colour);
    }
}

void TLDiffPropertiesStyler::styleModifiedParam(const Parameter& param, QZYVQueryView& view, bool valueDiffers,
                                                bool labelDiffers)
{
    if (!valueDiffers && !labelDiffers)
        return;
    QZYVParameter* widget = view.parameterNamed(param.name());
    if (!widget)
        return;
    const QColor colour = modifiedHighlight();
    if (valueDiffers)
        widget->styleValue(colour);
    if (labelDiffers)
        widget->styleLabel(colour);
}

bool TLDiffPropertiesStyler::compareAndStyleModifiedTable(QAbstractItemModel& before, QAbstractItemModel& after)
{
    const QZYVTableModelDifferences differences = QZYVCompareTableModels(before, after);
    // modifiedBefore and onlyBefore hold indexes of the before model, the other two lists indexes
    // of the after model, and an index must not be handed to a foreign model. One-sided cells are
    // painted second, so their colour would win for a cell that stood in both lists.
    highlightCells(before, differences.modifiedBefore, modifiedHighlight());
    highlightCells(before, differences.onlyBefore, deletedHighlight());
    highlightCells(after, differences.modifiedAfter, modifiedHighlight());
    highlightCells(after, differences.onlyAfter, addedHighlight());
    // Tells the caller whether the tables differ, which styleFeatureType uses to decide on marking
    // a tab.
    return !differences.isEmpty();
}

// The properties are tested independently, so one definition can carry several marks at once. Each
// mark is set on both editors, since a difference belongs to the pair and not to one side.
void TLDiffPropertiesStyler::styleModifiedParam(
    const ui::wksp::diff::ModifyChange<Parameter, ui::wksp::diff::ModifiedUserParameterProperties>& change,
    QZYVParameterDefinitionEditor& before, QZYVParameterDefinitionEditor& after)
{
    const QColor colour = modifiedHighlight();
    const ui::wksp::diff::ModifiedUserParameterProperties& properties = change.properties;
    if (properties.defaultValue) {
        before.styleDefaultValue(colour);
        after.styleDefaultValue(colour);
    }
    if (properties.label) {
        before.styleLabel(colour);
        after.styleLabel(colour);
    }
    if (properties.required) {
        before.styleRequired(colour);
        after.styleRequired(colour);
    }
    if (properties.attributeAssignment) {
        before.styleEnableAttrAssignment(colour);
        after.styleEnableAttrAssignment(colour);
    }
    if (const auto& configuration = properties.configuration) {
        if (configuration->kindDiffers) {
            before.styleConfigurationGroup(colour);
            after.styleConfigurationGroup(colour);
        }
        // A different kind marks the group and also continues here, while differing indices are
        // enough on their own. For example, with equal kinds, settingsIndices holding just 2 and
        // choiceIndices empty, the group stays plain, index 2 is styled on both editors, and then
        // the tables are compared.
        if (configuration->kindDiffers || !configuration->settingsIndices.isEmpty()
            || !configuration->choiceIndices.isEmpty()) {
            for (QZYVParameterDefinitionEditor* editor : {&before, &after}) {
                // The last argument tells the two index lists apart: 0 for settings, 1 for
                // choices. Both calls are made even when one list is empty.
                editor->styleConfiguration(configuration->settingsIndices, colour, 0);
                editor->styleConfiguration(configuration->choiceIndices, colour, 1);
            }
            if (before.tableModel() && after.tableModel())
                compareAndStyleModifiedTable(*before.tableModel(), *after.tableModel());
        }
    }
    // Stands outside the configuration block, so a difference in visibility is marked even when
    // the configurations are equal.
    if (properties.conditionalVisibility)
        QZYVParameterDefinitionEditor::styleConditionalVisibilityDifference(before, after, colour);
}

void TLDiffPropertiesStyler::styleDocumentProps(const QString& name, QZYVDocumentPropertiesWidget& before,
                                                QZYVDocumentPropertiesWidget& after)
{
    const QColor colour = modifiedHighlight();
    // HISTORY is marked through its table cells alone and ends here, even when a model is missing.
    // KEYWORDS gets its cells compared if both models exist and then goes on to styleProperty like
    // the remaining names.
    if (name == QLatin1String("HISTORY")) {
        if (before.historyModel() && after.historyModel())
            compareAndStyleModifiedTable(*before.historyModel(), *after.historyModel());
        return;
    }
    if (name == QLatin1String("KEYWORDS") && before.keywordsModel() && after.keywordsModel())
        compareAndStyleModifiedTable(*before.keywordsModel(), *after.keywordsModel());
    before.styleProperty(name, colour);
    after.styleProperty(name, colour);
}

void TLDiffPropertiesStyler::styleIoNode(
    const ui::wksp::diff::ModifyChange<TLSubDocIONode, ui::wksp::diff::ModifiedIONodeProperties>& change,
    QZYVQueryView& before, QZYVQueryView& after)
{
    const QColor colour = modifiedHighlight();
    // The casts give null for a view of another kind, so the published flag is marked only between
    // two input views.
    auto* beforeInput = qobject_cast<QZYVInputIOView*>(&before);
    auto* afterInput = qobject_cast<QZYVInputIOView*>(&after);
    if (change.properties.published && beforeInput && afterInput) {
        beforeInput->stylePublished(colour);
        afterInput->stylePublished(colour);
    }
    if (!change.properties.attributes)
        return;
    // Attributes need no matching pair: each view is styled according to its own kind, and a view
    // that is neither input nor output is left alone.
    for (QZYVQueryView* view : {&before, &after}) {
        if (auto* input = qobject_cast<QZYVInputIOView*>(view))
            input->styleAttributes(colour);
        else if (auto* output = qobject_cast<QZYVOutputIOView*>(view))
            output->styleAttributes(colour);
    }
}

namespace {

// The selector is the class of the field, giving for example "QLineEdit { background-color:
// #ffcc00; }", so child widgets of other classes are not matched. The fallback QWidget selector
// does match child widgets as well. Null is accepted because generalField returns it for a
// property without a field.
void highlightWidget(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    const char* kind = qobject_cast<QLineEdit*>(widget)    ? "QLineEdit"
                       : qobject_cast<QComboBox*>(widget)  ? "QComboBox"
                       : qobject_cast<QCheckBox*>(widget)  ? "QCheckBox"
                       : qobject_cast<QListWidget*>(widget) ? "QListWidget"
                                                            : "QWidget";
    widget->setStyleSheet(QStringLiteral("%1 { background-color: %2; }").arg(QLatin1String(kind), colour.name()));
}

// The field of a general property of a reader (kind 1) or a writer (kind 2) feature type.
QWidget* generalField(const FeatureTypeProperties& properties, int kind, int value)
{
    using Reader = ui::wksp::diff::ReaderGeneralProperty;
    using Writer = ui::wksp::diff::WriterGeneralProperty;
    // The number belongs to one of two enums, so the kind has to be known before the cast. A kind
    // other than 1 is taken as a writer.
    if (kind == 1) {
        switch (Reader(value)) {
        case Reader::FeatureTypeName:
            return properties.nameEdit();
        case Reader::Reader:
            return properties.keywordCombo();
        case Reader::MergeFeatureType:
            return properties.mergeCheck();
        case Reader::MergeFilter:
            return properties.mergeFilterEdit();
        case Reader::MergeFilterType:
            return properties.mergeFilterTypeCombo();
        case Reader::MergeFilterCaseSensitive:
            return properties.mergeCaseCheck();
        case Reader::DatabaseUserName:
            // No field is offered for this property; it gives null, just like a number outside the
            // enum.
            break;
        }
        return nullptr;
    }
    switch (Writer(value)) {
    case Writer::FeatureTypeName:
        return properties.nameEdit();
    case Writer::NameQualifier:
        return properties.qualifierEdit();
    case Writer::Writer:
        return properties.keywordCombo();
    case Writer::Geometry:
        return properties.geometryTypeEdit();
    case Writer::EnableDynamic:
        return properties.dynamicSchemaCheck();
    case Writer::SchemaSources:
        return properties.schemaSourcesList();
    case Writer::SchemaDefName:
        return properties.dynamicSchemaNameEdit();
    case Writer::AttributesToRemove:
        return properties.attributesToRemoveEdit();
    }
    return nullptr;
}

} // namespace

void TLDiffPropertiesStyler::styleFeatureType(const ui::wksp::diff::ModifiedRecordProperties& properties,
                                              FeatureTypeProperties& before, FeatureTypeProperties& after)
{
    const QColor colour = modifiedHighlight();
    const auto& general = properties.generalProperties;
    // General properties: only between two readers or two writers.
    if (general && !general->changed.isEmpty() && before.isSource() == after.isSource()
        && (general->kind == 1) == before.isSource()) {
        // The condition above lets this run only if the kind fits both widgets. Kind 1 with two
        // non-source widgets gives true == false and skips the block, so a number is not looked up
        // in the wrong enum.
        for (int value : general->changed) {
            highlightWidget(generalField(before, general->kind, value), colour);
            highlightWidget(generalField(after, general->kind, value), colour);
        }
        // The tab is marked even if the changed property has no field to colour, as with
        // DatabaseUserName, so the difference still shows.
        before.styleFeatureTypePropertiesTab(colour, 0);
        after.styleFeatureTypePropertiesTab(colour, 0);
    }
    // The set optional alone decides about marking tab 3; whether styleParameters found a widget
    // for each name plays no part.
    if (properties.formatParameters && before.deflineView() && after.deflineView()) {
        styleParameters(*properties.formatParameters, *before.deflineView(), *after.deflineView());
        before.styleFeatureTypePropertiesTab(colour, 3);
        after.styleFeatureTypePropertiesTab(colour, 3);
    }
    // A first answer from the change record. The table comparison below can turn it to true but
    // not back to false, so a difference that the table does not show still marks the tab.
    bool attributesDiffer = properties.attributes || properties.geometries
        || (general && (general->attributeDefinition || general->userAttributesToRead || general->usesGeometryDefinition));
    // The comparison must stay left of the ||: it also colours the cells, and with
    // attributesDiffer first and already true, short-circuiting would skip it and leave the table
    // plain.
    if (before.attributeTable() && after.attributeTable() && before.attributeTable()->model()
        && after.attributeTable()->model())
        attributesDiffer = compareAndStyleModifiedTable(*before.attributeTable()->model(), *after.attributeTable()->model())
            || attributesDiffer;
    if (attributesDiffer) {
        before.styleFeatureTypePropertiesTab(colour, 1);
        after.styleFeatureTypePropertiesTab(colour, 1);
    }
    // For format attributes no flag of the change record is read; the contents of the two lists
    // decide. The list checks come first so that model() is called only when both lists exist.
    if (before.formatAttributeList() && after.formatAttributeList()
        && compareAndStyleModifiedTable(*before.formatAttributeList()->model(), *after.formatAttributeList()->model())) {
        before.styleFeatureTypePropertiesTab(colour, 2);
        after.styleFeatureTypePropertiesTab(colour, 2);
    }
}
