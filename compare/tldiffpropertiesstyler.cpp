#include "compare/tldiffpropertiesstyler.h"

#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvcomparetablemodels.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QLabel>
#include <QWidget>

namespace {

QColor themeColour(ui::core::Colour<int> (QZYVThemeSettings::*colour)() const)
{
    const QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    return theme ? (theme->*colour)().toQColor() : QColor();
}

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
    const QString sheet = QStringLiteral("QLabel { background-color: %1; }").arg(modifiedHighlight().name());
    before.setStyleSheet(sheet);
    after.setStyleSheet(sheet);
}

void TLDiffPropertiesStyler::styleEnabled(QWidget& before, QWidget& after)
{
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
    for (const auto& change : modified)
        styleModifiedParam(change.before.get(), before, change.after.get(), after,
                           change.properties.value.has_value(), change.properties.label.has_value());
}

void TLDiffPropertiesStyler::styleModifiedParams(const ModifiedParameters& modified, QZYVQueryView& view)
{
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
    QZYVParameter* left = beforeView.parameterNamed(before.name());
    QZYVParameter* right = afterView.parameterNamed(after.name());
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
    highlightCells(before, differences.modifiedBefore, modifiedHighlight());
    highlightCells(before, differences.onlyBefore, deletedHighlight());
    highlightCells(after, differences.modifiedAfter, modifiedHighlight());
    highlightCells(after, differences.onlyAfter, addedHighlight());
    return !differences.isEmpty();
}
