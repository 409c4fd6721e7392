// Marks on the two property views of a compared component what the comparison found different: each
// differing property gets a highlight in the widget that shows it, on the left, the right or both
// sides. Deleted (left only) properties take the deleted highlight, added (right only) ones the
// added highlight, differing ones the modified highlight; the colours come from the theme each time.
// The styler owns no widgets: it finds what to colour through the widgets' own styling operations,
// their object names and their item models. Widget kinds the prompter has no field of (GUI-line
// tables, authenticators, XML flattening options, conditional maps, range tables, code editors) are
// styled as any other field, value and label.
#pragma once

#include "compare/ionodes.h"
#include "compare/modifiedparameterproperties.h"
#include "compare/modifieduserparameterproperties.h"
#include "compare/parameters.h"
#include "compare/records.h"

#include <QColor>
#include <QList>
#include <QString>

class FeatureTypeProperties;
class QAbstractItemModel;
class QLabel;
class QWidget;
class QZYVDocumentPropertiesWidget;
class QZYVParameterDefinitionEditor;
class QZYVQueryView;
class TLSubDocIONode;

namespace ui::param::model {
class Parameter;
}

class TLDiffPropertiesStyler
{
public:
    // Item-data role under which table models take the highlight of a cell (a QColor).
    static constexpr int DiffHighlightRole = Qt::UserRole + 53;

    struct Label
    {
        QWidget* parent = nullptr;
        QString objectName;
    };

    using Parameter = ui::param::model::Parameter;
    using ParameterChanges = ui::wksp::diff::Parameters<ui::wksp::diff::ModifiedParameterProperties>;
    using ModifiedParameters = ui::wksp::diff::Modified<Parameter, ui::wksp::diff::ModifiedParameterProperties>;

    static QColor deletedHighlight();
    static QColor addedHighlight();
    static QColor modifiedHighlight();

    // Whole labels and the status labels of transformers and junctions.
    static void styleLabel(QLabel& before, QLabel& after);
    static void styleEnabled(QWidget& before, QWidget& after);
    static void styleRunTimeOrder(QWidget& before, QWidget& after);
    static void styleModifiedLabels(const QList<Label>& labels);

    // Parameter views: deleted parameters on the before view, added ones on the after view, differing
    // ones on both.
    static void styleParameters(const ParameterChanges& parameters, QZYVQueryView& before, QZYVQueryView& after);
    static void styleDeletedParams(const ui::wksp::diff::Deleted<Parameter>& deleted, QZYVQueryView& view);
    static void styleAddedParams(const ui::wksp::diff::Added<Parameter>& added, QZYVQueryView& view);
    static void styleModifiedParams(const ModifiedParameters& modified, QZYVQueryView& before, QZYVQueryView& after);
    static void styleModifiedParams(const ModifiedParameters& modified, QZYVQueryView& view);
    static void styleModifiedParam(const Parameter& before, QZYVQueryView& beforeView, const Parameter& after,
                                   QZYVQueryView& afterView, bool valueDiffers, bool labelDiffers);
    static void styleModifiedParam(const Parameter& param, QZYVQueryView& view, bool valueDiffers,
                                   bool labelDiffers);

    // User-parameter definitions: what the two definitions say differently (not the value).
    static void styleModifiedParam(
        const ui::wksp::diff::ModifyChange<Parameter, ui::wksp::diff::ModifiedUserParameterProperties>& change,
        QZYVParameterDefinitionEditor& before, QZYVParameterDefinitionEditor& after);
    // A document property in two document-properties panels.
    static void styleDocumentProps(const QString& name, QZYVDocumentPropertiesWidget& before,
                                   QZYVDocumentPropertiesWidget& after);
    // A custom transformer's port in two port views: the published flag and the attributes.
    static void styleIoNode(const ui::wksp::diff::ModifyChange<TLSubDocIONode, ui::wksp::diff::ModifiedIONodeProperties>& change,
                            QZYVQueryView& before, QZYVQueryView& after);
    // Two feature types: their general properties, format parameters, user attributes and format
    // attributes, each tab that differs marked.
    static void styleFeatureType(const ui::wksp::diff::ModifiedRecordProperties& properties,
                                 FeatureTypeProperties& before, FeatureTypeProperties& after);

    // Two tables shown side by side: differing cells in the modified highlight on both sides, cells of
    // one side only in the deleted or added highlight. True when the tables differ.
    static bool compareAndStyleModifiedTable(QAbstractItemModel& before, QAbstractItemModel& after);
};
