// The feature-type entry points of TLDialogEditor: the feature-type properties dialog and the
// attribute form, each turned into one undoable step.
#include "parameters/tldialogeditor.h"

#include "actions/attributeeditoperation.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/feattypeeditpropsoperation.h"
#include "operations/userparamaddoperation.h"
#include "parameters/attributeaddoperation.h"
#include "parameters/attributeedituicontext.h"
#include "parameters/featuretypecontext.h"
#include "parameters/tlzyvschema.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/featuretypepropertiesdlg.h"
#include "prompter/featuretypepropsinfo.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/qzyvparameter.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlzyvformat.h"

#include <QCoreApplication>

#include <memory>

// Runs two modal editors, one for a whole feature type and one for a single attribute, and writes
// an accepted result to the document as one compound operation. Both editors return false at once
// unless the object's document belongs to a TLSuperDoc, because the compound is built on it. They
// then end open canvas edits, fill the dialog from the model, and read the answers while the
// dialog still exists. User parameters created in the dialog go into the compound ahead of the
// change itself. The helper below ends edits on the current canvas and does nothing if the
// application, window, view or canvas is absent.
void TLDialogEditor::endCanvasEdits() const
{
    if (TLApp::instance_ && TLApp::instance_->mainWindow())
        if (TLSuperDocView* view = TLApp::instance_->mainWindow()->superView())
            if (TLCanvas* canvas = view->currentCanvas())
                canvas->endEdits();
}

// Returns whether the dialog was accepted, which is not the same as whether anything changed: an
// accepted dialog with no changes gives true and no step. Only nodes of a TLMainDoc are handled.
bool TLDialogEditor::editFeatureType(TLRecordNode* node, AttributeEditMode mode, const QString& attributeName,
                                     const QString& parameterName)
{
    auto* doc = node ? dynamic_cast<TLMainDoc*>(node->document()) : nullptr;
    if (!doc || !doc->parent())
        return false;
    endCanvasEdits();
    const bool source = node->isSourceNode();

    // The datasets of the node's side, the readers, and the other feature types of that side.
    std::vector<std::unique_ptr<ZYVFormat>> owned;
    // These lists hold borrowed pointers into `owned`. Since `owned` is declared before the
    // dialog, it is destroyed after it, so the pointers stay valid for the dialog's whole life.
    QList<ZYVFormat*> keywordFormats;
    QList<ZYVFormat*> readerFormats;
    // The comparison keeps the keywords of the node's own side: a source node gets those for which
    // isReader() is true, any other node gets the rest.
    for (const QString& keyword : doc->keywords())
        if (doc->isReader(keyword) == source) {
            owned.push_back(std::make_unique<TLZYVFormat>(doc, keyword));
            keywordFormats.append(owned.back().get());
        }
    // Readers are gathered whichever side the node is on. They get wrapper objects of their own,
    // so the same reader can appear in both lists under different pointers.
    for (const QString& keyword : doc->readers()) {
        owned.push_back(std::make_unique<TLZYVFormat>(doc, keyword));
        readerFormats.append(owned.back().get());
    }
    std::vector<std::unique_ptr<TLZYVSchema>> others;
    QList<ZYVSchema*> otherSchemas;
    for (TLRecordNode* other : doc->recordNodeMgr()->getList())
        if (other != node && other->isSourceNode() == source) {
            others.push_back(std::make_unique<TLZYVSchema>(other));
            otherSchemas.append(others.back().get());
        }

    // The changes returned by the dialog refer to schemas by pointer, so this one and those in
    // `others` must live until the loop over getChanges() has finished.
    TLZYVSchema schema(node);
    auto* context = new FeatureTypeContext(node);
    FeatureTypePropertiesDlg dialog(TLApp::instance_ ? TLApp::instance_->session() : nullptr, &schema, otherSchemas,
                                    keywordFormats, readerFormats, source, context, parent_);
    // Both modes open the dialog on the attribute; the second argument is true only for
    // EditOnAttributeValue.
    if (mode == EditOnAttribute || mode == EditOnAttributeValue)
        dialog.editAttribute(attributeName, mode == EditOnAttributeValue);
    if (!parameterName.isEmpty())
        dialog.editParameter(parameterName);

    // Tracking has to span both the dialog and logRenamedItems(). No return may be added between
    // here and endItemRenameTracking(), or tracking would stay on after a cancel or an accept.
    ZYVFormat::beginItemRenameTracking();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        QZYVScopedCursor cursor(Qt::WaitCursor);
        if (TLApp::instance_)
            TLApp::instance_->logRenamedItems();
        TLSuperDoc& superDoc = *doc->parent();
        auto step = std::make_unique<TLSuperDocCompoundOperation>(superDoc);
        // Copied before the step runs, so the description carries the name the feature type had
        // before the edit.
        const QString name = node->name();
        for (FeatureTypePropsInfo* info : dialog.getChanges()) {
            auto* changed = dynamic_cast<TLZYVSchema*>(info->schema);
            // A change can belong to one of the other feature types, so its target is taken from
            // the schema it carries. The edited node is the fallback when the schema is not a
            // TLZYVSchema.
            TLRecordNode* target = changed ? changed->node() : node;
            // The parameters join the step before the operation that may use them. The list is
            // then deleted and its pointer cleared, so the operation that receives `info` never
            // sees a dangling pointer.
            if (info->createdParameters) {
                UserParamAddOperation::addCreatedParameters(doc, info->createdParameters->createdParameters, *step);
                delete info->createdParameters;
                info->createdParameters = nullptr;
            }
            step->addOperation(new FeatTypeEditPropsOperation(target, doc, info));
        }
        step->setDescription(QCoreApplication::translate("TLDialogEditor", "Edit Feature Type '%1'").arg(name));
        // A dialog accepted without changes leaves no step.
        if (step->operationCount() > 0)
            step.release()->execute(false);
    }
    ZYVFormat::endItemRenameTracking();
    return accepted;
}

// Returns true only when a step was executed; a cancel and an accept that changes nothing both
// give false. If no attribute carries the definition's name, a new one is added instead.
bool TLDialogEditor::editAttribute(TLFeatureType* featureType, const zqw::AttributeDef& definition)
{
    TLDoc* doc = featureType ? featureType->document() : nullptr;
    if (!doc || !doc->parent())
        return false;
    endCanvasEdits();
    // The names NAME and VALUE are the keys for setValues(), parameterNamed() and
    // parameterByName() below, so a rename here must be made there too.
    const QStringList lines{
        QStringLiteral("GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE ")
            + QCoreApplication::translate("TLDialogEditor", "Attribute Definition"),
        QStringLiteral("GUI STRING NAME ") + QCoreApplication::translate("TLDialogEditor", "Name"),
        QStringLiteral("GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE ") + QCoreApplication::translate("TLDialogEditor", "Value")};

    TLAttribute* found = nullptr;
    QList<zqw::AttributeDef> others;
    // The first attribute with the definition's name is the one edited. The others are passed on
    // only if their source is unknown. With a and b unknown, c from a transformer and b being
    // edited, `found` is b and `others` holds just a.
    for (TLAttribute* attribute : featureType->attributes()) {
        if (!found && attribute->name() == definition.name)
            found = attribute;
        else if (attribute->sourceType() == TLAttribute::SourceUnknown)
            others.append(attribute->attributeDef());
    }
    // The raw form is both shown and compared later, so a field left untouched compares equal.
    const QString oldValue = found ? found->value(TLParameterOwner::kUnpackRaw) : QString();
    const bool hasPort = found && found->hasPort();

    // The form keeps working with this context's address while the dialog runs, so the context is
    // declared first and destroyed last.
    AttributeEditUIContext context(featureType, others, doc->globalParameterManager());
    auto* form = new ui::param::model::Form(lines, &context, nullptr);
    form->setValues({{QStringLiteral("NAME"), definition.name}, {QStringLiteral("VALUE"), oldValue}});
    auto* view = new QZYVQueryView(form);
    QZYVQueryDialog dialog(view, TLApp::instance_ ? TLApp::instance_->getMainParent() : parent_);
    dialog.setWindowTitle(QCoreApplication::translate("TLDialogEditor", "Edit Attribute"));
    // With a name already given, typing starts in the value field.
    if (!definition.name.isEmpty())
        if (QZYVParameter* value = view->parameterNamed(QStringLiteral("VALUE")))
            value->setFocus();
    // Attributes a transformer makes keep their name.
    if (found && found->sourceType() == TLAttribute::SourceTransformer)
        if (QZYVParameter* name = view->parameterNamed(QStringLiteral("NAME")))
            name->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const QString newName = form->parameterByName(QStringLiteral("NAME"))->value();
    const QString newValue = form->parameterByName(QStringLiteral("VALUE"))->value();
    // An attribute with a port goes on to make a step even when name and value are unchanged;
    // without a port, the same input ends here.
    if (newName == definition.name && newValue == oldValue && !hasPort)
        return false;

    auto step = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    UserParamAddOperation::addCreatedParameters(doc, form->createdUserParameters(), *step);
    if (found) {
        // The attribute is addressed by id and the definition is copied with only its name
        // replaced, so the type and other fields carry over through a rename.
        zqw::AttributeDef renamed = definition;
        renamed.name = newName;
        step->addOperation(new AttributeEditOperation(doc, found->id(), renamed, newValue));
    } else {
        auto* add = new AttributeAddOperation(doc);
        add->setFeatureTypeId(featureType->id());
        add->setName(newName);
        add->setValue(newValue);
        add->setType(definition.type);
        step->addOperation(add);
    }
    step->setDescription(dialog.windowTitle());
    // The unique_ptr gives up the step before it runs, so it does not delete it afterwards.
    step.release()->execute(false);
    return true;
}
