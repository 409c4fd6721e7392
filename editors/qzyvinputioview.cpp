/*
 * Edits one input port of a custom transformer: its name, whether it is published, and the
 * attributes it exposes. Name and publish state live in a small parameter form, the attributes in
 * a selection list placed inside it. updateFromNode fills both from the document, and nothing is
 * written back before applyChangesToNode. Apply compares the selection with baseline_, the
 * attributes taken as exposed at the last load or apply, and turns the difference into operations.
 * The port is kept as a document and an id and looked up through node() whenever it is needed, so
 * the callers have to cope with null.
 */
#include "editors/qzyvinputioview.h"

#include "document/attributedeleteoperation.h"
#include "document/basictrellanuicontext.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "document/tlsuperdocscopedoperation.h"
#include "editors/ionodecontext.h"
#include "operations/attributeaddexposedoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "prompter/qzyvattributepromptdlg.h"
#include "prompter/qzyvcheckboxparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "uicore/core.h"
#include "widgets/qzyvloadingstackwidget.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/qzyvselectionwidget.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QSet>

#include <memory>

const QString QZYVInputIOView::kTransformerGroupMacro = QStringLiteral("TRANSFORMER_GROUP");
const QString QZYVInputIOView::kNameMacro = QStringLiteral("NAME");
const QString QZYVInputIOView::kPublishMacro = QStringLiteral("PUBLISH");
const QString QZYVInputIOView::kAttrGroupMacro = QStringLiteral("ATTR_GROUP");
const QString QZYVInputIOView::kHelpContext = QStringLiteral("tl_custom_zqx_io_dlg");

namespace {

const QString kInputPublished = QStringLiteral("YES");
const QString kInputNotPublished = QStringLiteral("NO");

// Keeps the form's context alive exactly as long as the form.
class InputContextHolder : public QObject
{
public:
    InputContextHolder()
        : context(QZYVInputIOView::kHelpContext, nullptr)
    { }
    BasicTrellanUIContext context;
};

// Accepts null and then returns null, which callers rely on when they found no source port. Only
// the first feature type of a port is looked at.
TLFeatureType* inputPortFeatureType(const TLSubDocIONode* port)
{
    const QList<TLFeatureType*> types = port ? port->featureTypes() : QList<TLFeatureType*>();
    return types.isEmpty() ? nullptr : types.first();
}

// Asks the document anew at each call, so the moment matters: before setPublished(true) the port
// being published is missing from the result, afterwards it is included.
QList<TLSubDocIONode*> inputPublishedPorts(const TLSubDoc* sub)
{
    QList<TLSubDocIONode*> result;
    for (TLSubDocIONode* port : sub->subDocNodes())
        if (port->ioType() == TLSubDocIONode::Input && port->isPublished())
            result.append(port);
    return result;
}

bool inputListsName(const QList<zqw::AttributeDef>& definitions, const QString& name)
{
    return std::any_of(definitions.cbegin(), definitions.cend(),
                       [&name](const zqw::AttributeDef& d) { return d.name == name; });
}

} // namespace

// Runs as an argument to the base class constructor, before the members of the view exist, so it
// must not touch them.
ui::param::model::Form* QZYVInputIOView::createQuery()
{
    using ui::param::def::Parameter;
    ui::param::def::TextSettings text;
    text.editorSettings = ui::param::def::PlainTextSettings();
    text.set_showEditButton(false);
    Parameter name(kNameMacro, text, tr("Transformer Input Name"));
    name.setSupportedValueTypes(1);
    ui::param::def::CheckboxSettings box;
    box.set_checkedValue(kInputPublished);
    box.set_uncheckedValue(kInputNotPublished);
    Parameter publish(kPublishMacro, box, tr("Publish"));
    ui::param::def::GroupSettings portGroup;
    portGroup.members.emplace_back(name);
    portGroup.members.emplace_back(publish);

    ui::param::def::Form definition;
    definition.parameters().emplace_back(Parameter(kTransformerGroupMacro, portGroup));
    definition.parameters().emplace_back(
        Parameter(kAttrGroupMacro, ui::param::def::GroupSettings(), tr("External Attributes To Expose")));
    // The form needs the context at construction, and the context must outlive it. It is therefore
    // created first and then made a child of the form, because QObject deletes children only after
    // the form's own destructor has run.
    auto* holder = new InputContextHolder;
    auto* form = new ui::param::model::Form(definition, &holder->context, nullptr);
    holder->setParent(form);
    return form;
}

// A null node gives no document and id 0; the view is then built but stays unfilled. setupUi has
// to come before updateFromNode, which writes into selection_ and stack_.
QZYVInputIOView::QZYVInputIOView(TLSubDocIONode* node, bool showPortGroup, QWidget* parent)
    : QZYVQueryView(createQuery(), parent, true, true, true),
      showPortGroup_(showPortGroup),
      doc_(node ? node->document() : nullptr),
      id_(node ? node->id() : 0)
{
    setObjectName(QStringLiteral("inputIOView"));
    setupUi();
    updateFromNode();
}

QZYVInputIOView::~QZYVInputIOView() = default;

TLSubDocIONode* QZYVInputIOView::node() const
{
    return doc_ ? dynamic_cast<TLSubDocIONode*>(doc_->objectWithID(id_)) : nullptr;
}

void QZYVInputIOView::setupUi()
{
    connect(this, &QZYVQueryView::parameterChanged, this, &QZYVInputIOView::viewChanged);
    if (auto* publish = qobject_cast<QZYVCheckboxParameter*>(parameterNamed(kPublishMacro))) {
        // clicked comes from the user and not from a value set by code, so setPublished can write
        // the parameter without being called again.
        connect(publish->checkBox(), &QCheckBox::clicked, this, &QZYVInputIOView::setPublished);
        publish->checkBox()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    selection_ = new QZYVSelectionWidget(QStringLiteral("exposedAttributes"), QZYVSelectionWidget::Options{}, this);
    selection_->setShowSort(false);
    connect(selection_, &QZYVSelectionWidget::selectionChanged, this, &QZYVInputIOView::viewChanged);
    add_ = new QZYVPushButton(QStringLiteral("btn"), tr("Add..."), this);
    connect(add_, &QPushButton::clicked, this, &QZYVInputIOView::onAddItem);
    selection_->addButtonByFilter(add_);
    stack_ = new QZYVLoadingStackWidget(this);
    stack_->setLoadingWidget(selection_);
    if (auto* group = qobject_cast<QZYVParameterGroup*>(parameterNamed(kAttrGroupMacro))) {
        group->forceGroupVisible();
        group->forceExpandable(true);
        QGridLayout* grid = group->getGroupLayout();
        grid->addWidget(stack_, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    }
    // Hidden parameters keep their values: the publish value still decides whether the attribute
    // list is applied, while showPortGroup_ keeps the name and publish state from being written.
    if (!showPortGroup_)
        if (QZYVParameter* group = parameterNamed(kTransformerGroupMacro))
            group->setHiddenByView(true);
    updateLimitHeight();
}

// Does not check for duplicates, so callers test the name first. typeOf reads types_ and the Add
// dialog gets available_, so a name has to be entered in both.
void QZYVInputIOView::offer(const zqw::AttributeDef& definition)
{
    types_.insert(definition.name, definition.type);
    available_.append(definition);
}

QString QZYVInputIOView::typeOf(const QString& name) const
{
    return types_.value(name, QString::fromLatin1(ui::core::Core::kDefaultAttributeType));
}

zqw::AttributeDef QZYVInputIOView::definitionFor(const QString& name) const
{
    return {name, typeOf(name), QString(), QString()};
}

void QZYVInputIOView::updateFromNode()
{
    TLSubDocIONode* port = node();
    auto* sub = port ? dynamic_cast<TLSubDoc*>(port->document()) : nullptr;
    if (!sub)
        return;
    baseline_.clear();
    TLSuperDoc* super = sub->parent();
    if (super && super->primaryDocument() != sub) {
        // An un-published port shows what the published ones expose.
        TLSubDocIONode* source = port->isPublished() ? port : nullptr;
        if (!source) {
            // With no published input at all, source stays null and baseline_ empty, so nothing is
            // preselected.
            const QList<TLSubDocIONode*> published = inputPublishedPorts(sub);
            source = published.isEmpty() ? nullptr : published.last();
        }
        if (TLFeatureType* featureType = inputPortFeatureType(source))
            for (TLAttribute* attribute : featureType->attributes())
                baseline_.append(attribute->attributeDef());
    }
    setPublished(port->isPublished());
    if (ui::param::model::Parameter* name = form()->parameterByName(kNameMacro, false))
        name->setValue(port->name());

    // What reaches the instances first, then what is exposed and no instance delivers.
    available_.clear();
    // Names are unique in the list, and the first definition met sets the type. If the instances
    // deliver a and b and the port exposes b and c, the items are a, b, c and the selection is b,
    // c.
    QSet<QString> seen;
    QList<QString> all;
    QList<QString> selected;
    for (TLTransformerNode* instance : sub->instances())
        for (const auto& [input, definitions] : instance->getInputAttributes())
            for (const zqw::AttributeDef& definition : definitions)
                if (!seen.contains(definition.name)) {
                    seen.insert(definition.name);
                    offer(definition);
                    all.append(definition.name);
                }
    for (const zqw::AttributeDef& definition : std::as_const(baseline_)) {
        if (!seen.contains(definition.name)) {
            seen.insert(definition.name);
            offer(definition);
            all.append(definition.name);
        }
        selected.append(definition.name);
    }
    // Filling the list is not an edit, so selectionChanged is held back until the method ends. The
    // items go in before the selection, which refers to them.
    const QSignalBlocker blocker(selection_);
    selection_->setItems(all);
    selection_->setSelectedItems(selected);
    updateFromQuery();
}

// Serves both loading and the user's click. It changes the form value and what is shown, not the
// document, and does not empty the selection when the message takes the place of the list.
void QZYVInputIOView::setPublished(bool published)
{
    if (ui::param::model::Parameter* publish = form()->parameterByName(kPublishMacro, false))
        publish->setValue(published ? kInputPublished : kInputNotPublished);
    if (published)
        stack_->showLoadingWidget();
    else
        stack_->showMessage(tr("Can not expose attributes when transformer input is not published."));
}

// Extends the list in the view; the document is changed only on apply. A cancelled dialog or an
// empty name changes nothing.
void QZYVInputIOView::onAddItem()
{
    TLSubDocIONode* port = node();
    if (!port || !port->document())
        return;
    subdoc::IONodeContext context(QString(), port->document()->globalParameterManager(), available_);
    QZYVAttributePromptDlg dialog({QString(), QString(), QString(), QStringLiteral("KDQ")}, {1, 0, 6, 7, 5}, &context,
                                  0, this);
    dialog.setWindowTitle(tr("Expose Attribute"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const zqw::AttributeDef answer = dialog.attributeDef();
    if (answer.name.isEmpty())
        return;
    if (!inputListsName(available_, answer.name))
        offer({answer.name, answer.type, QString(), QString()});
    // Read before setItems replaces the items, so that the earlier choice can be restored with the
    // new name added: with a chosen and c entered, a and c end up selected.
    QList<QString> chosen = selectedAttributes();
    QList<QString> names;
    for (const zqw::AttributeDef& definition : std::as_const(available_))
        names.append(definition.name);
    {
        const QSignalBlocker blocker(selection_);
        selection_->setItems(names);
        if (!chosen.contains(answer.name))
            chosen.append(answer.name);
        selection_->setSelectedItems(chosen);
    }
    Q_EMIT viewChanged();
}

// The list and its button are not parameters of the form, so they are switched here besides the
// base class call.
void QZYVInputIOView::setReadOnly(bool readOnly)
{
    QZYVQueryView::setReadOnly(readOnly);
    selection_->setReadOnly(readOnly);
    add_->setEnabled(!readOnly);
}

QList<QString> QZYVInputIOView::selectedAttributes() const
{
    const QZYVParameter* group = parameterNamed(kAttrGroupMacro);
    if (!group || !selection_->isEnabled() || stack_->isShowingMessage())
        return {};
    return selection_->selection(true);
}

QString QZYVInputIOView::name() const
{
    const ui::param::model::Parameter* name = form()->parameterByName(kNameMacro, false);
    return name ? name->value() : QString();
}

bool QZYVInputIOView::published() const
{
    const ui::param::model::Parameter* publish = form()->parameterByName(kPublishMacro, false);
    return publish && publish->value() == kInputPublished;
}

void QZYVInputIOView::stylePublished(const QColor& colour)
{
    if (QZYVParameter* publish = parameterNamed(kPublishMacro))
        publish->styleValue(colour);
}

void QZYVInputIOView::styleAttributes(const QColor& colour)
{
    if (QZYVParameter* group = parameterNamed(kAttrGroupMacro))
        group->styleValue(colour);
}

// A changed publish state goes through publishedChanged, which runs its steps one by one because
// later ones read what earlier ones did. Other edits go through editedInPlace, which collects
// operations and runs them together. With the port group hidden the second way is taken whatever
// the form says.
void QZYVInputIOView::applyChangesToNode()
{
    TLSubDocIONode* port = node();
    auto* sub = port ? dynamic_cast<TLSubDoc*>(port->document()) : nullptr;
    if (!sub || !sub->parent())
        return;
    // An un-published port offers no list: what it exposes is left alone unless this apply publishes it.
    const bool publish = published();
    const QList<QString> selected = publish ? selection_->selection(true) : QList<QString>();
    if (showPortGroup_ && publish != port->isPublished())
        publishedChanged(port, sub, publish, selected);
    else
        editedInPlace(port, sub, publish, selected);
    // Makes the applied selection the new reference, so a second apply without further edits finds
    // nothing to add or remove.
    baseline_.clear();
    for (const QString& name : selected)
        baseline_.append(definitionFor(name));
}

void QZYVInputIOView::publishedChanged(TLSubDocIONode* port, TLSubDoc* sub, bool publish,
                                       const QList<QString>& selected)
{
    TLSuperDocScopedOperation scope(QObject::tr("Edit Transformer Input"), sub, sub->parent());
    if (port->name() != name()) {
        auto* rename = new TLObjectRenameOperation(sub, port->id(), name(), false, false);
        rename->execute(false);
    }
    if (publish) {
        // Removals come first, while the port is still unpublished, so that the copying further
        // down cannot bring a deselected attribute back. With baseline a, b and selection b, c: a
        // is deleted from the other published inputs, b is copied to the port, and c is exposed as
        // new.
        for (const zqw::AttributeDef& old : std::as_const(baseline_)) {
            if (selected.contains(old.name))
                continue;
            for (TLSubDocIONode* other : inputPublishedPorts(sub))
                if (TLFeatureType* featureType = inputPortFeatureType(other))
                    if (TLAttribute* attribute = featureType->attribute(old.name))
                        (new AttributeDeleteOperation(featureType, attribute->id()))->execute(false);
        }
        port->setPublished(true);
        // The port takes what the other published inputs carry.
        TLSubDocIONode* first = nullptr;
        // The port itself is in this list now that it is published and has to be passed over, or
        // it could become its own source. When it is the only published input, first stays null
        // and nothing is copied.
        for (TLSubDocIONode* other : inputPublishedPorts(sub))
            if (other != port) {
                first = other;
                break;
            }
        TLFeatureType* target = inputPortFeatureType(port);
        if (TLFeatureType* source = inputPortFeatureType(first); source && target)
            for (TLAttribute* attribute : source->attributes())
                if (!target->attribute(attribute->attributeDef().name))
                    target->addAttribute(attribute->attributeDef(), false, -1, TLObject::INVALID_ID)
                        ->setValue(attribute->value(TLParameterOwner::kUnpackRaw));
        // Names in baseline_ are left out, because they come from the inputs already published and
        // are the business of the copy above.
        for (const QString& name : selected)
            if (!inputListsName(baseline_, name))
                (new AttributeAddExposedOperation(sub, definitionFor(name)))->execute(false);
    } else {
        port->setPublished(false);
        if (TLFeatureType* featureType = inputPortFeatureType(port)) {
            // The ids are gathered first, so that no attribute is deleted while the list is still
            // being walked. Only this port is emptied; the deletions do not touch other inputs.
            QList<unsigned long long> ids;
            for (TLAttribute* attribute : featureType->attributes())
                ids.append(attribute->id());
            for (unsigned long long id : std::as_const(ids))
                (new AttributeDeleteOperation(featureType, id))->execute(false);
        }
    }
}

// Collects operations without running them, so the tests below see the document unchanged. A
// removed attribute is taken from each published input that has it: with baseline a, b, selection
// b, c and two inputs carrying a, the result is two deletions of a and one addition of c.
void QZYVInputIOView::editedInPlace(TLSubDocIONode* port, TLSubDoc* sub, bool publish, const QList<QString>& selected)
{
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*sub->parent());
    const QString oldName = port->name();
    if (showPortGroup_ && name() != oldName)
        compound->addOperation(new TLObjectRenameOperation(sub, port->id(), name(), false, false));
    if (publish) {
        for (const zqw::AttributeDef& old : std::as_const(baseline_)) {
            if (selected.contains(old.name))
                continue;
            for (TLSubDocIONode* other : inputPublishedPorts(sub))
                if (TLFeatureType* featureType = inputPortFeatureType(other))
                    if (TLAttribute* attribute = featureType->attribute(old.name))
                        compound->addOperation(new AttributeDeleteOperation(featureType, attribute->id()));
        }
        for (const QString& name : selected)
            if (!inputListsName(baseline_, name))
                compound->addOperation(new AttributeAddExposedOperation(sub, definitionFor(name)));
    }
    // Nothing edited: no step at all.
    if (compound->operationCount() == 0)
        return;
    compound->setDescription(QObject::tr("Edit Custom Transformer Input '%0'").replace(QLatin1String("%0"), oldName));
    // release gives up ownership before execute, so the unique_ptr does not delete the operation
    // when the method ends; on the early return above it still does.
    compound.release()->execute(false);
}

#include "moc_qzyvinputioview.cpp"
