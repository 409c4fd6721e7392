/*
 * Edits a loop's name and general settings in a form generated from the loop's own definition,
 * with a name field put in front. Loading copies the loop's values into the fields and keeps a
 * snapshot in loaded_; edits are found by comparing the fields with that snapshot, not with the
 * loop. Applying bundles newly created user parameters and the changed settings into one compound
 * operation on the parent document. updateFromNode() therefore has to run before the change
 * queries mean anything, and the constructor does so.
 */
#include "editors/qzyvloopeditorview.h"

#include "document/basictrellanuicontext.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/loopsetpropertiesoperation.h"
#include "operations/userparamaddoperation.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>

#include <memory>

const QString QZYVLoopEditorView::kLoopNameMacro = QStringLiteral("LOOP_NAME");
const QString QZYVLoopEditorView::kNameGroup = QStringLiteral("NAME_GROUP");
const QString QZYVLoopEditorView::kLoopLimitMacro = QStringLiteral("LOOP_LIMIT");
const QString QZYVLoopEditorView::kFormName = QStringLiteral("LoopParameters");
const QString QZYVLoopEditorView::kHelpContext = QStringLiteral("tl_looping_transformers");

namespace {

// Keeps the form's context alive exactly as long as the form: a child of it.
class LoopContextHolder : public QObject
{
public:
    LoopContextHolder(std::unique_ptr<BasicTrellanUIContext> context, QObject* form)
        : QObject(form),
          context(std::move(context))
    { }
    // The form holds only a raw pointer to this context. QObject deletes its children after the
    // derived destructor has run, so the context is still there while the form tears itself down.
    std::unique_ptr<BasicTrellanUIContext> context;
};

ui::param::model::Form* loopForm(TLLoopNode* loop)
{
    using ui::param::def::Parameter;
    // Without a loop the definition starts empty and the form shows just the name.
    ui::param::def::Form definition = loop ? loop->generalParameterFormDef() : ui::param::def::Form();
    if (Parameter* limit = definition.findParameterDefinition(QZYVLoopEditorView::kLoopLimitMacro))
        limit->setRequired(true);

    ui::param::def::TextSettings text;
    text.editorSettings = ui::param::def::PlainTextSettings();
    text.set_showEditButton(false);
    Parameter name(QZYVLoopEditorView::kLoopNameMacro, text, QCoreApplication::translate("QObject", "Loop Name"));
    name.setRequired(true);
    // Clearing this one bit keeps the other default value types but stops the name from being
    // given as a user parameter.
    name.setSupportedValueTypes(Parameter().supportedValueTypes() & ~unsigned(Parameter::UserParameter));

    ui::param::def::GroupSettings group;
    group.members.emplace_back(name);
    group.set_horizontal(true);
    definition.parameters().insert(definition.parameters().begin(),
                                   ui::param::def::ParamHolder(Parameter(QZYVLoopEditorView::kNameGroup, group)));

    auto context = std::make_unique<BasicTrellanUIContext>(QZYVLoopEditorView::kHelpContext,
                                                           loop ? loop->parameterManager() : nullptr);
    // The form takes the address before ownership moves to the holder; moving the unique_ptr
    // leaves the context where it is.
    auto* form = new ui::param::model::Form(definition, context.get(), nullptr);
    new LoopContextHolder(std::move(context), form);
    form->setName(QZYVLoopEditorView::kFormName);
    return form;
}

// The loop's settings the view shows: those of its general form (other than the name).
QStringList loopSettingNames(const ui::param::model::Form* form)
{
    // The name is left out because it travels separately, through getName(), and must not appear
    // among the edited settings.
    QStringList names;
    for (const QString& name : form->parameterNames())
        if (name != QZYVLoopEditorView::kLoopNameMacro && name != QZYVLoopEditorView::kNameGroup)
            names.append(name);
    return names;
}

} // namespace

QZYVLoopEditorView::QZYVLoopEditorView(TLLoopNode* loop, QWidget* parent)
    : QZYVQueryView(loopForm(loop), parent, true, true, true)
{
    embedded = true;
    updateFromNode(loop);
}

QZYVLoopEditorView::~QZYVLoopEditorView() = default;

void QZYVLoopEditorView::updateFromNode(TLLoopNode* loop)
{
    if (!loop)
        return;
    loaded_.clear();
    if (ui::param::model::Parameter* name = form()->parameterByName(kLoopNameMacro, false)) {
        name->setValue(loop->name());
        // The snapshot takes the field's value, not the loop's, so a text the field alters on
        // setting does not count as an edit.
        loaded_.insert(kLoopNameMacro, name->value());
    }
    for (const QString& setting : loopSettingNames(form())) {
        ui::param::model::Parameter* field = form()->parameterByName(setting, false);
        if (!field)
            continue;
        // As stored: a $(NAME) reference stays one.
        field->setValue(loop->hasParameter(setting)
                            ? loop->getParameterValue(setting, TLParameterOwner::kUnpackRaw)
                            : QString());
        loaded_.insert(setting, field->value());
    }
    updateFromQuery();
    updateLimitHeight();
}

QString QZYVLoopEditorView::getName() const
{
    const ui::param::model::Parameter* name = form()->parameterByName(kLoopNameMacro, false);
    return name ? name->value() : QString();
}

int QZYVLoopEditorView::getLoopLimit() const
{
    const ui::param::model::Parameter* limit = form()->parameterByName(kLoopLimitMacro, false);
    if (!limit)
        return 0;
    // " 25 " gives 25, while an empty text, "-3", "$(LIMIT)" or a number too large for int gives
    // 0. Callers cannot tell these from an entered 0.
    bool ok = false;
    const int value = limit->value().trimmed().toInt(&ok, 10);
    return ok && value >= 0 ? value : 0;
}

QHash<QString, QString> QZYVLoopEditorView::editedValues() const
{
    // With "10" loaded and "25" in the field, the result holds "25"; typing "10" again removes the
    // entry. A cleared field is reported with an empty string.
    QHash<QString, QString> values;
    for (const QString& setting : loopSettingNames(form()))
        if (const ui::param::model::Parameter* field = form()->parameterByName(setting, false))
            if (field->value() != loaded_.value(setting))
                values.insert(setting, field->value());
    return values;
}

bool QZYVLoopEditorView::hasChanges() const
{
    // A user parameter created from the form counts as a change even when no field differs.
    return getName() != loaded_.value(kLoopNameMacro) || !editedValues().isEmpty()
        || !form()->createdUserParameters().isEmpty();
}

void QZYVLoopEditorView::applyLoopChanges(TLLoopNode* loop, const QString& undoText)
{
    if (!loop)
        return;
    // Copied before the commit, so the parameters added below are those the form held at this
    // point.
    const ui::param::def::Form created = form()->createdUserParameters();
    commitViewChanges();
    TLDoc* doc = loop->document();
    if (!doc || !doc->parent() || !hasChanges())
        return;
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    // Created parameters go into the compound ahead of the loop's settings, which may refer to
    // them as $(NAME).
    UserParamAddOperation::addCreatedParameters(doc, created, *compound);
    compound->addOperation(new LoopSetPropertiesOperation(doc, loop, getName(), editedValues()));
    compound->setDescription(undoText);
    // The unique_ptr covers only the building steps; ownership is given up here. The snapshot is
    // not refreshed, so hasChanges() compares with the old values until updateFromNode() runs
    // again.
    compound.release()->execute(false);
}

#include "moc_qzyvloopeditorview.cpp"
