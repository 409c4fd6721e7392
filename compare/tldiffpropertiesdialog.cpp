/*
 * Wraps a property comparison view in a window with a Close button and can describe for a test
 * record what that view shows. The constructor builds the view and passes its edit requests on as
 * the dialog's own signal. For a record, the side widgets are looked up by object name and each is
 * scanned for parameter values, coloured fields and marked tabs, so the result reflects the
 * widgets themselves and not the comparison data.
 */
#include "compare/tldiffpropertiesdialog.h"

#include "compare/tldiffpropertiesview.h"
#include "compare/tldiffsummaryitem.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparameterdefinitioneditor.h"
#include "prompter/qzyvqueryview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TLDiffPropertiesDialog::TLDiffPropertiesDialog(const QString& leftTitle, const QString& rightTitle,
                                               const TLDiffSummaryItem& item, bool leftReadOnly, QWidget* parent)
    : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("DiffPropertiesDialog"));
    propertiesView_ = new TLDiffPropertiesView(leftTitle, rightTitle, item, leftReadOnly, this);
    setWindowTitle(tr("'%1' Properties Comparison").arg(item.displayName()));
    // Signal to signal: the dialog relays the request and handles nothing itself.
    connect(propertiesView_, &TLDiffPropertiesView::editProperties, this, &TLDiffPropertiesDialog::editProperties);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(propertiesView_, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    // Close has the reject role, so the button box reports it through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 0, Qt::AlignCenter);
}

TLDiffPropertiesDialog::~TLDiffPropertiesDialog() = default;

namespace {

// One side's parameter views and highlighted fields and labels.
QVariantMap recordedSide(const QWidget& side)
{
    QVariantMap values;
    QStringList highlighted;
    QList<QZYVQueryView*> views = side.findChildren<QZYVQueryView*>();
    // findChildren looks only below a widget, so a side that is itself a query view has to be
    // added by hand. It is read first, so for an equal key the value of a nested view replaces its
    // own.
    if (auto* own = qobject_cast<QZYVQueryView*>(const_cast<QWidget*>(&side)))
        views.prepend(own);
    for (const QZYVQueryView* view : views) {
        const QVariantMap shown = view->recordValues();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            values.insert(it.key(), it.value());
        for (const QZYVParameter* widget : view->parameterWidgets())
            if (widget->valueHighlight().isValid() || widget->labelHighlight().isValid())
                highlighted.append(widget->name());
    }
    // A QLabel has no highlight to ask for, so a style sheet that mentions a background counts as
    // one. A label without an object name could not be listed and is skipped.
    for (const QLabel* label : side.findChildren<QLabel*>())
        if (label->styleSheet().contains(QLatin1String("background")) && !label->objectName().isEmpty()
            && !label->objectName().endsWith(QLatin1String("_label")))
            highlighted.append(label->objectName());
    for (const QZYVParameterDefinitionEditor* editor : side.findChildren<QZYVParameterDefinitionEditor*>())
        highlighted += editor->highlighted();
    if (const auto* editor = qobject_cast<const QZYVParameterDefinitionEditor*>(&side))
        highlighted += editor->highlighted();
    // Sorting makes the list independent of the order of the widgets, and a name found by several
    // of the scans stays in it once.
    highlighted.sort();
    highlighted.removeDuplicates();
    QVariantMap record{{QStringLiteral("values"), values}, {QStringLiteral("highlighted"), highlighted}};
    // A feature type's tabs that hold differences (0 parameters, 1 user attributes, 2 format
    // attributes, 3 feature-type parameters).
    if (const auto* properties = side.findChild<FeatureTypeProperties*>()) {
        QVariantList tabs;
        for (int tab : properties->markedTabs())
            tabs.append(tab);
        record.insert(QStringLiteral("markedTabs"), tabs);
    }
    return record;
}

} // namespace

QVariantMap TLDiffPropertiesDialog::recordedValues() const
{
    QVariantMap out;
    // A name without a matching widget gets no entry, so a reader of the record cannot count on
    // all three keys.
    for (const QString& name : {QStringLiteral("beforeDiffPropView"), QStringLiteral("afterDiffPropView"),
                                QStringLiteral("DiffPropView")})
        if (const auto* side = propertiesView_->findChild<QWidget*>(name))
            out.insert(name, recordedSide(*side));
    return out;
}

#include "moc_tldiffpropertiesdialog.cpp"
