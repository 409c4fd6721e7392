/*
 * Presents one user parameter definition as a small generated form with a checkable configuration
 * group below it, and colours the parts that differ in a comparison. setDefinition must come
 * first: it throws away the previous view and group, builds new ones and empties the list of
 * highlights. The style methods then colour the widgets of that build and record a name for each
 * part, which highlighted() returns. Before the first setDefinition there is nothing to colour,
 * and those methods do nothing.
 */
#include "prompter/qzyvparameterdefinitioneditor.h"

#include "params/formbuilder.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These names tie three places together: the definition lines that create the fields, the values
// set on the form, and the lookups in styleField. They also appear as they stand in highlighted(),
// so changing one changes what callers see there.
constexpr auto kDefEditorName = "PARAMETER_NAME";
constexpr auto kDefEditorPrompt = "PARAMETER_PROMPT";
constexpr auto kDefEditorType = "PARAMETER_TYPE";
constexpr auto kDefEditorDefault = "PARAMETER_DEFAULT";
constexpr auto kDefEditorRequired = "PARAMETER_REQUIRED";
constexpr auto kDefEditorAttributes = "PARAMETER_ATTRIBUTE_VALUES";

// An invalid colour gives an empty sheet, which removes an earlier highlight. Pure red gives
// "QLabel { background-color: #ff0000; }"; colour.name() carries no alpha, so a translucent colour
// is shown opaque.
QString defEditorSheet(const QColor& colour)
{
    return colour.isValid() ? QStringLiteral("QLabel { background-color: %1; }").arg(colour.name()) : QString();
}

} // namespace

QZYVParameterDefinitionEditor::QZYVParameterDefinitionEditor(const ui::param::def::IUIContext* context,
                                                             QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("ParameterDefinitionEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QZYVParameterDefinitionEditor::~QZYVParameterDefinitionEditor() = default;

void QZYVParameterDefinitionEditor::setDefinition(const ui::param::def::Parameter& definition, bool hasOwners,
                                                  bool modified, const QSet<QString>&)
{
    definition_ = definition;
    // The highlights belong to the widgets deleted next, so a caller has to apply its colours
    // again after each setDefinition.
    highlighted_.clear();
    delete view_;
    // The kind label, the table and the visibility label are children of this group and go with
    // it; their pointers are set again further down in this same call.
    delete configuration_;
    const ui::param::def::guitype::Type type = ui::param::def::guitype::FormBuilder::typeFromParameter(definition);
    // Each %1 takes a field name. The percent sign in "Yes%No" is followed by a letter, so arg()
    // leaves it in place as the separator of the two checkbox values, and the values set below
    // must be exactly "Yes" or "No".
    const QStringList lines{
        QStringLiteral("GUI LITERAL TEXT %1 Parameter Name:").arg(QLatin1String(kDefEditorName)),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Prompt:").arg(QLatin1String(kDefEditorPrompt)),
        QStringLiteral("GUI LITERAL TEXT %1 Type:").arg(QLatin1String(kDefEditorType)),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Default Value:").arg(QLatin1String(kDefEditorDefault)),
        QStringLiteral("GUI LITERAL CHECKBOX %1 Yes%No Required:").arg(QLatin1String(kDefEditorRequired)),
        QStringLiteral("GUI LITERAL CHECKBOX %1 Yes%No Attribute Values Allowed:").arg(QLatin1String(kDefEditorAttributes)),
    };
    auto* form = new ui::param::model::Form(lines, context_, nullptr);
    QString typeWord = type.getType();
    // The encoded variant of a type is shown under its plain name: "TEXT_ENCODED" becomes "TEXT".
    typeWord.remove(QLatin1String("_ENCODED"));
    const bool isPassword = typeWord.startsWith(QLatin1String("PASSWORD"));
    // A password's default value is a secret too: it is never shown.
    const QString defaultValue = definition.defaultValue() ? definition.defaultValue()->toString() : QString();
    // The mask has a fixed length of eight, so it does not give away how long the default is. An
    // empty default stays empty, which keeps "no default" distinguishable from a hidden one.
    // Attribute values are reported as allowed exactly when the type lacks the LITERAL flag.
    form->setValues({{QLatin1String(kDefEditorName), definition.name()},
                     {QLatin1String(kDefEditorPrompt), definition.prompt()},
                     {QLatin1String(kDefEditorType), typeWord},
                     {QLatin1String(kDefEditorDefault),
                      isPassword && !defaultValue.isEmpty() ? QStringLiteral("********") : defaultValue},
                     {QLatin1String(kDefEditorRequired), definition.isRequired() ? QStringLiteral("Yes") : QStringLiteral("No")},
                     {QLatin1String(kDefEditorAttributes),
                      type.hasFlag(QStringLiteral("LITERAL")) ? QStringLiteral("No") : QStringLiteral("Yes")}});
    view_ = new QZYVQueryView(form, nullptr, true, true, false);
    view_->setObjectName(QStringLiteral("ParameterDefinitionView"));
    layout()->addWidget(view_);

    configuration_ = new QGroupBox(tr("Configuration"), this);
    configuration_->setObjectName(QStringLiteral("Configuration"));
    configuration_->setCheckable(true);
    auto* box = new QVBoxLayout(configuration_);
    QString usage = hasOwners ? tr("Used by objects of the workspace") : tr("Not used by any object");
    if (modified)
        usage += tr("; changed by one of them");
    kind_ = new QLabel(tr("Kind: %1 — %2").arg(typeWord, usage), configuration_);
    kind_->setObjectName(QStringLiteral("ConfigurationKind"));
    box->addWidget(kind_);
    rows_ = new QStandardItemModel(0, 1, this);
    rows_->setHorizontalHeaderLabels({tr("Setting")});
    const QStringList settings = ui::param::def::guitype::splitConfig(type.getConfig());
    // A password's settings become blank rows instead of being left out, so the row count and the
    // indices given to styleConfiguration still match the definition line.
    for (const QString& setting : settings)
        rows_->appendRow(new QStandardItem(isPassword ? QString() : setting));
    table_ = new QTableView(configuration_);
    table_->setObjectName(QStringLiteral("ConfigurationTable"));
    table_->setModel(rows_);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(table_);
    visibility_ = new QLabel(definition.visibility() ? tr("Shown on conditions") : tr("Always shown"), configuration_);
    visibility_->setObjectName(QStringLiteral("Visibility"));
    box->addWidget(visibility_);
    layout()->addWidget(configuration_);
    // A checkable QGroupBox only enables and disables its children, so folding is done here by
    // hiding them; the title with its check box stays visible. Only direct children are touched,
    // because they take their own contents along.
    connect(configuration_, &QGroupBox::toggled, this, [this](bool open) {
        for (QWidget* child : configuration_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->setVisible(open);
        // The surrounding window shrinks or grows to fit the folded group. When the editor is
        // itself the window, its size is left alone.
        if (QWidget* top = window(); top && top != this)
            top->adjustSize();
    });
    // The view is new and knows nothing of a mode chosen earlier, so the remembered one is applied
    // to it.
    setReadOnly(readOnly_);
}

void QZYVParameterDefinitionEditor::setReadOnly(bool readOnly)
{
    // The mode is stored even while there is no view, and setDefinition applies it once one
    // exists.
    readOnly_ = readOnly;
    if (view_)
        view_->setReadOnly(readOnly);
}

// Acts on the current group only. setDefinition builds a new group, which starts open, so a folded
// state has to be requested again after it. The toggled handler does the hiding, and it runs only
// when the state really changes.
void QZYVParameterDefinitionEditor::setConfigurationOpen(bool open)
{
    if (configuration_)
        configuration_->setChecked(open);
}

bool QZYVParameterDefinitionEditor::isConfigurationOpen() const
{
    return configuration_ && configuration_->isChecked();
}

QAbstractItemModel* QZYVParameterDefinitionEditor::tableModel() const
{
    return rows_;
}

void QZYVParameterDefinitionEditor::styleField(const char* name, const QColor& colour)
{
    // A name is recorded only when the view has such a field, so highlighted() lists no part that
    // could not be coloured.
    if (QZYVParameter* field = view_ ? view_->parameterNamed(QLatin1String(name)) : nullptr) {
        field->styleValue(colour);
        field->styleLabel(colour);
        highlighted_.append(QLatin1String(name));
    }
}

void QZYVParameterDefinitionEditor::styleDefaultValue(const QColor& colour)
{
    styleField(kDefEditorDefault, colour);
}

void QZYVParameterDefinitionEditor::styleLabel(const QColor& colour)
{
    styleField(kDefEditorPrompt, colour);
}

void QZYVParameterDefinitionEditor::styleRequired(const QColor& colour)
{
    styleField(kDefEditorRequired, colour);
}

void QZYVParameterDefinitionEditor::styleEnableAttrAssignment(const QColor& colour)
{
    styleField(kDefEditorAttributes, colour);
}

void QZYVParameterDefinitionEditor::styleConfigurationGroup(const QColor& colour)
{
    if (!kind_)
        return;
    // The colour goes on the kind label, which stands for the whole group; the rows are coloured
    // one by one through styleRow.
    kind_->setStyleSheet(defEditorSheet(colour));
    highlighted_.append(QStringLiteral("Configuration"));
}

void QZYVParameterDefinitionEditor::styleRow(int row, const QColor& colour)
{
    // Indices outside the table are skipped without a record: with two rows, the indices 0 and 2
    // colour and record just row 0.
    if (!rows_ || row < 0 || row >= rows_->rowCount())
        return;
    // The plain colour is kept under a role of its own beside the brush that the table paints.
    rows_->setData(rows_->index(row, 0), colour, Qt::UserRole + 53);
    rows_->setData(rows_->index(row, 0), QBrush(colour), Qt::BackgroundRole);
    highlighted_.append(QStringLiteral("row %1").arg(row));
}

void QZYVParameterDefinitionEditor::styleConfiguration(const QList<int>& indices, const QColor& colour, int selector)
{
    // The rows of the definition line's configuration are its settings and choices both: the indices
    // of either selector name them in order.
    Q_UNUSED(selector);
    for (int index : indices)
        styleRow(index, colour);
}

void QZYVParameterDefinitionEditor::styleConditionalVisibilityDifference(QZYVParameterDefinitionEditor& before,
                                                                         QZYVParameterDefinitionEditor& after,
                                                                         const QColor& colour)
{
    // Both sides get the same colour, and each editor records the highlight in its own list; an
    // editor that has no definition yet is passed over.
    for (QZYVParameterDefinitionEditor* editor : {&before, &after})
        if (editor->visibility_) {
            editor->visibility_->setStyleSheet(defEditorSheet(colour));
            editor->highlighted_.append(QStringLiteral("Visibility"));
        }
}

QStringList QZYVParameterDefinitionEditor::highlighted() const
{
    QStringList names = highlighted_;
    // The same part may be styled more than once but is listed once. Sorting compares text, not
    // numbers, so "row 10" comes before "row 2", and capitalised names come before the rows.
    names.removeDuplicates();
    names.sort();
    return names;
}

#include "moc_qzyvparameterdefinitioneditor.cpp"
