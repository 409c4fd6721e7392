/*
 * Builds a form for a port's name and output mode, places a selection list under the mode, and
 * fills both from the port. updateFromNode collects the attributes that reach the port and their
 * types into types_; selectedAttributes later pairs the ticked names with those types, so its
 * result depends on the latest fill. Edits in the form and in the list both leave as viewChanged.
 * hasChanges compares the entries with the port, which is looked up by id each time; nothing here
 * writes to the port.
 */
#include "editors/qzyvoutputioview.h"

#include "document/basictrellanuicontext.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "uicore/core.h"
#include "widgets/qzyvselectionwidget.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdocionode.h"

#include <QGridLayout>
#include <QMap>
#include <QSet>

#include <memory>

const QString QZYVOutputIOView::kNameMacro = QStringLiteral("NAME");
const QString QZYVOutputIOView::kAttrGroupMacro = QStringLiteral("ATTR_GROUP");
const QString QZYVOutputIOView::kModeMacro = QStringLiteral("MODE");
const QString QZYVOutputIOView::kTransformerGroupMacro = QStringLiteral("TRANSFORMER_GROUP");
const QString QZYVOutputIOView::kHelpContext = QStringLiteral("tl_custom_zqx_io_dlg");

namespace {

const QString kSelect = QStringLiteral("SELECT");
const QString kAll = QStringLiteral("ALL");

// Keeps the form's context alive exactly as long as the form.
class OutputContextHolder : public QObject
{
public:
    explicit OutputContextHolder(QObject* form)
        : QObject(form),
          context(QZYVOutputIOView::kHelpContext, nullptr)
    { }
    BasicTrellanUIContext context;
};

// The first feature type stands for the port's own attribute list; null when there is none, which
// the callers treat as no attributes.
TLFeatureType* portFeatureType(const TLSubDocIONode* node)
{
    const QList<TLFeatureType*> types = node->featureTypes();
    return types.isEmpty() ? nullptr : types.first();
}

} // namespace

ui::param::model::Form* QZYVOutputIOView::createQuery()
{
    // A group line names its member field, the other lines define the fields. Untranslated, the
    // last line reads GUI LOOKUP_CHOICE MODE "Specified Attributes Only",SELECT%"All
    // Attributes",ALL Attributes to Output: the shown text stands before each comma, the stored
    // value after it, and % parts the choices.
    const QStringList lines{
        QStringLiteral("GUI NAMEDGROUP ") + kTransformerGroupMacro + QLatin1Char(' ') + kNameMacro,
        QStringLiteral("GUI NAMEDGROUP ") + kAttrGroupMacro + QLatin1Char(' ') + kModeMacro + QLatin1Char(' ')
            + tr("Custom Transformer Attributes"),
        QStringLiteral("GUI STRING ") + kNameMacro + QLatin1Char(' ') + tr("Transformer Output Name"),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kModeMacro + QStringLiteral(" \"") + tr("Specified Attributes Only")
            + QStringLiteral("\",") + kSelect + QStringLiteral("%\"") + tr("All Attributes") + QStringLiteral("\",")
            + kAll + QLatin1Char(' ') + tr("Attributes to Output"),
    };
    // The form takes the context's address when it is constructed, so the holder must exist first
    // and gets its parent afterwards. As a child it is deleted by the form's QObject destructor,
    // after Form's own destructor body has run.
    auto* holder = new OutputContextHolder(nullptr);
    auto* form = new ui::param::model::Form(lines, &holder->context, nullptr);
    holder->setParent(form);
    return form;
}

// setupUi must come first, because updateFromNode fills the list it creates. With a null node the
// lookup finds nothing and the fields stay unfilled.
QZYVOutputIOView::QZYVOutputIOView(TLSubDocIONode* node, QWidget* parent)
    : QZYVQueryView(createQuery(), parent, true, true, true),
      doc_(node ? node->document() : nullptr),
      id_(node ? node->id() : 0)
{
    setObjectName(QStringLiteral("outputIOView"));
    setupUi();
    updateFromNode();
}

QZYVOutputIOView::~QZYVOutputIOView() = default;

// Looking the port up by id lets a deleted one show as null instead of leaving a dangling node
// pointer. doc_ is a plain pointer, so the document has to outlive the view.
TLSubDocIONode* QZYVOutputIOView::node() const
{
    return doc_ ? dynamic_cast<TLSubDocIONode*>(doc_->objectWithID(id_)) : nullptr;
}

void QZYVOutputIOView::setupUi()
{
    connect(this, &QZYVQueryView::parameterChanged, this, &QZYVOutputIOView::viewChanged);
    if (ui::param::model::Parameter* mode = form()->parameterByName(kModeMacro, false))
        connect(mode, &ui::param::model::Parameter::valueChanged, this, &QZYVOutputIOView::onCurrentChanged);
    if (TLSubDocIONode* port = node())
        if (ui::param::model::Parameter* name = form()->parameterByName(kNameMacro, false))
            name->setValue(port->name());

    selection_ = new QZYVSelectionWidget(QStringLiteral("outputAttributes"), QZYVSelectionWidget::Options{}, this);
    selection_->setShowSort(false);
    connect(selection_, &QZYVSelectionWidget::selectionChanged, this, &QZYVOutputIOView::viewChanged);
    if (auto* group = qobject_cast<QZYVParameterGroup*>(parameterNamed(kAttrGroupMacro))) {
        group->forceGroupVisible();
        group->forceExpandable(true);
        QGridLayout* grid = group->getGroupLayout();
        // The list takes a new row below the mode field and spans the grid's columns, at least
        // one. The stretch gives that row the spare height.
        const int row = grid->rowCount();
        grid->addWidget(selection_, row, 0, 1, std::max(1, grid->columnCount()));
        grid->setRowStretch(row, 1);
    }
    updateLimitHeight();
}

void QZYVOutputIOView::updateFromNode()
{
    TLSubDocIONode* port = node();
    if (!port)
        return;
    ui::param::model::Parameter* name = form()->parameterByName(kNameMacro, false);
    if (name)
        name->setValue(port->name());

    // What the connections into the port deliver, in the order of the connections and their attributes.
    QList<QString> delivered;
    // Emptied so that types from connections since removed do not linger. The insertions below
    // skip names already present: the first connection's type wins, and the port's own type only
    // fills gaps.
    types_.clear();
    for (TLFeatureType* featureType : port->featureTypes()) {
        TLFeatPort* featurePort = featureType->port();
        if (!featurePort)
            continue;
        for (TLFeatLink* link : featurePort->connectedFeatureLinks(false)) {
            TLFeatPort* from = link->fromPort();
            TLFeatureType* source = from ? from->featureType() : nullptr;
            if (!source)
                continue;
            for (TLAttribute* attribute : source->attributes()) {
                const zqw::AttributeDef definition = attribute->attributeDef();
                delivered.append(definition.name);
                if (!types_.contains(definition.name))
                    types_.insert(definition.name, definition.type);
            }
        }
    }
    const QSet<QString> deliveredSet(delivered.cbegin(), delivered.cend());

    // Mode 0 lets everything through; other values are shown as the specified mode. Only in that
    // mode can an attribute count as missing.
    const bool specified = port->attributePropagationMode() != 0;
    QList<QString> specifiedNames;
    QList<QString> missing;
    if (TLFeatureType* own = portFeatureType(port)) {
        for (TLAttribute* attribute : own->attributes()) {
            const zqw::AttributeDef definition = attribute->attributeDef();
            specifiedNames.append(definition.name);
            if (!types_.contains(definition.name))
                types_.insert(definition.name, definition.type);
            if (specified && !deliveredSet.contains(definition.name))
                missing.append(definition.name);
        }
    }

    // The delivered names, then those the port asks for that nothing delivers, each once; the latter
    // are marked as not delivered.
    QMap<QString, IQZYVSelectionWidget::ItemProperties> items;
    // QMap sorts by name, so the order is stored explicitly. Example in the specified mode: a, b,
    // a delivered and b, c named by the port give a order 0, b order 1 and c order 2 with the
    // note, and b and c end up ticked.
    int order = 0;
    for (const QString& item : std::as_const(delivered))
        if (!items.contains(item)) {
            IQZYVSelectionWidget::ItemProperties properties;
            properties.order = order++;
            items.insert(item, properties);
        }
    for (const QString& item : std::as_const(missing))
        if (!items.contains(item)) {
            IQZYVSelectionWidget::ItemProperties properties;
            properties.order = order++;
            properties.description = tr("not delivered");
            properties.toolTip = tr("No connection into the output delivers this attribute.");
            items.insert(item, properties);
        }

    // Keeps the list from signalling while it is filled; otherwise its selectionChanged would be
    // passed on as viewChanged, like an edit by the user.
    const QSignalBlocker blocker(selection_);
    selection_->setItems(items);
    if (ui::param::model::Parameter* mode = form()->parameterByName(kModeMacro, false))
        mode->setValue(specified ? kSelect : kAll);
    // In the all-attributes mode every delivered name is ticked for display only, since
    // selectedAttributes ignores the ticks then.
    selection_->setSelectedItems(specified ? specifiedNames : delivered);
    updateFromQuery();
    // Called directly, so that the list's enabled state does not depend on the mode having
    // signalled a change.
    onCurrentChanged();
}

// The list can be operated only while the mode is SELECT. A null mode value leaves its state as it
// was.
void QZYVOutputIOView::onCurrentChanged()
{
    const ui::param::model::Parameter* mode = form()->parameterByName(kModeMacro, false);
    if (mode && !mode->value().isNull())
        selection_->setEnabled(mode->value() == kSelect);
}

void QZYVOutputIOView::setReadOnly(bool readOnly)
{
    QZYVQueryView::setReadOnly(readOnly);
    // The list was placed in the grid by hand and is not a field of the form, so it is switched
    // separately.
    selection_->setReadOnly(readOnly);
}

QList<zqw::AttributeDef> QZYVOutputIOView::selectedAttributes() const
{
    QList<zqw::AttributeDef> result;
    if (outputMode() != 1)
        return result;
    for (const QString& name : selection_->selection(true))
        result.append({name, types_.value(name, QString::fromLatin1(ui::core::Core::kDefaultAttributeType)),
                       QString(), QString()});
    return result;
}

int QZYVOutputIOView::outputMode() const
{
    const ui::param::model::Parameter* mode = form()->parameterByName(kModeMacro, false);
    return mode && mode->value() == kSelect ? 1 : 0;
}

QString QZYVOutputIOView::name() const
{
    const ui::param::model::Parameter* name = form()->parameterByName(kNameMacro, false);
    return name ? name->value() : QString();
}

void QZYVOutputIOView::styleAttributes(const QColor& colour)
{
    if (QZYVParameter* group = parameterNamed(kAttrGroupMacro))
        group->styleValue(colour);
}

bool QZYVOutputIOView::hasChanges() const
{
    TLSubDocIONode* port = node();
    if (!port)
        return false;
    if (name() != port->name() || outputMode() != port->attributePropagationMode())
        return true;
    // Stays empty in the all-attributes mode, just as selectedAttributes does, so names the port
    // still holds make no difference there.
    QList<zqw::AttributeDef> current;
    if (outputMode() == 1)
        if (TLFeatureType* own = portFeatureType(port))
            for (TLAttribute* attribute : own->attributes())
                current.append(attribute->attributeDef());
    // Names are compared index by index, so order counts: a port holding a, b differs from a
    // choice of b, a.
    const QList<zqw::AttributeDef> chosen = selectedAttributes();
    if (chosen.size() != current.size())
        return true;
    // The names decide: a type the connections deliver differently is taken along with an edit, but is
    // no edit of its own.
    for (qsizetype i = 0; i < chosen.size(); ++i)
        if (chosen[i].name != current[i].name)
            return true;
    return false;
}

#include "moc_qzyvoutputioview.cpp"
