/*
 * Opens the editor that fits an object on the canvas. The constructor copies the object's
 * properties and settles text, icon and visibility from its kind and role; a trigger then finds
 * the object again by identifier and picks a comparison view, the bookmark editor, the colour
 * dialog or the object's own edit. A flag for the whole program keeps triggers from nesting.
 * editAnnotationColour() and onApplyColor() share pending_, which gathers the colours of one edit
 * in one operation.
 */
#include "actions/editpropertiesaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "compare/tldiffcanvas.h"
#include "operations/commentsetpropertiesoperation.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvcolordialog.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"

#include <QColorDialog>

namespace {

// Set while an EditPropertiesAction handles a trigger, in the whole program.
bool editPropertiesBusy = false;

// Clears the mark however the handler ends.
struct EditPropertiesBusyMark
{
    EditPropertiesBusyMark() { editPropertiesBusy = true; }
    ~EditPropertiesBusyMark() { editPropertiesBusy = false; }
    // A copy's destructor would clear the mark while the first one is still in force.
    EditPropertiesBusyMark(const EditPropertiesBusyMark&) = delete;
    EditPropertiesBusyMark& operator=(const EditPropertiesBusyMark&) = delete;
};

// The predefined icon of an annotation's background colour.
constexpr int kAnnotationColourIcon = 11;

QWidget* editPropertiesParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

QColor annotationColour(const TLObjProps& annotation)
{
    const QColor colour = annotation.property(TLObjProps::ColourProperty).value<QColor>();
    return colour.isValid() ? colour : QColor();
}

} // namespace

EditPropertiesAction::EditPropertiesAction(TLCanvas* canvas, const TLObjProps* object, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kParameter), tr("&Properties..."),
                                  QStringLiteral("EditProperties"), parent),
      canvas_(canvas)
{
    // Without an object, hasObject_ stays unset, so a trigger does nothing either.
    if (!object) {
        setVisible(false);
        return;
    }
    // The copy frees the action from the caller's pointer, but it can go out of date; the handlers
    // therefore look the object up again by its identifier.
    object_ = *object;
    hasObject_ = true;
    if (object->isMissing()) {
        setText(tr("Error and Raw &Properties"));
        setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericError)));
    }
    const int role = object->property(TLObjProps::ComponentRoleProperty).toInt();
    if (role == TLObjProps::PropertiesRole || role == TLObjProps::TitleRole)
        setShortcut(QKeySequence(tr("Enter")));
    const unsigned kind = unsigned(object->objectType());
    // Attribute is tested as a bit, because an attribute's kind can also carry InputAttribute; the
    // kinds further down are compared as a whole. An attribute in a role not listed here goes on
    // to those tests.
    if (kind & TLObjProps::Attribute) {
        if (role == TLObjProps::PropertiesRole || role == TLObjProps::PortRole || role == TLObjProps::RenameFirstRole
            || role == TLObjProps::TitleRole) {
            setText(kind & TLObjProps::InputAttribute ? tr("&Edit Value...") : tr("&Edit Attribute..."));
            // A list attribute ("{}") has no form of its own.
            setVisible(!object->name().contains(QLatin1String("{}")));
            // Returning here keeps the general tests below from overriding the visibility just
            // set.
            updateState();
            return;
        }
    }
    if (kind == TLObjProps::SubDocumentIONode) {
        const int io = object->property(TLObjProps::SubDocumentIOTypeProperty).toInt();
        if (io == 1) {
            setText(tr("&Properties..."));
        } else if (io == 2) {
            setText(tr("Set Input to &Loop to..."));
        } else {
            // An input port's editor exposes outside attributes: only inside a custom transformer.
            setVisible(canvas && dynamic_cast<TLSubDoc*>(canvas->document()));
        }
    } else if (kind == TLObjProps::Annotation) {
        setVisible(true);
        setText(tr("Set Background Color..."));
        setIcon(QZYVResourceManager::getIcon(kAnnotationColourIcon));
    } else if (kind > 127 || role == TLObjProps::NoRole) {
        // This comes after the port and annotation cases, so it does not hide those. For other
        // kinds, 128 is hidden whatever its role, and 64 only when it has no role.
        setVisible(false);
    }
    updateState();
}

EditPropertiesAction::~EditPropertiesAction() = default;

bool EditPropertiesAction::isHandlingTrigger()
{
    return editPropertiesBusy;
}

void EditPropertiesAction::updateState()
{
    // A comparison canvas is read-only, but its objects' differences still open.
    auto* diff = qobject_cast<TLDiffCanvas*>(canvas_.data());
    // A destroyed canvas disables the action, since canvas_ is then null. On a read-only
    // comparison canvas the object itself must have a property view.
    setEnabled(canvas_ && (!canvas_->isReadOnly() || (diff && hasObject_ && diff->hasPropertyView(object_.objectID()))));
}

void EditPropertiesAction::onTriggered()
{
    if (!canvas_ || !hasObject_)
        return;
    const TLObjectID id = object_.objectID();
    // The comparison view comes first, because the read-only test further down would refuse it.
    if (auto* diff = qobject_cast<TLDiffCanvas*>(canvas_.data()); diff && diff->hasPropertyView(id)) {
        diff->showPropertyView(id);
        return;
    }
    // A modal dialog runs its own event loop, so a second trigger can arrive while the first is
    // still open; it is dropped.
    if (editPropertiesBusy)
        return;
    // The mark lasts until this function is left, through whichever return, and so covers the
    // whole time a dialog is open.
    const EditPropertiesBusyMark busy;
    TLDoc* doc = canvas_->document();
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    // The object may have been deleted, or the canvas made read-only, since the action was last
    // updated.
    if (!object || canvas_->isReadOnly())
        return;
    if (object_.objectType() == TLObjProps::Bookmark) {
        if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(object)) {
            TLDialogEditor editor(editPropertiesParent());
            editor.editBookmark(bookmark);
        }
        return;
    }
    if (object_.objectType() == TLObjProps::Annotation) {
        editAnnotationColour();
        return;
    }
    TLDialogEditor editor(editPropertiesParent());
    // An attribute of a feature type opens in the feature type's attribute form.
    if (auto* attribute = dynamic_cast<TLAttribute*>(object))
        if (auto* record = dynamic_cast<TLRecordNode*>(const_cast<TLObject*>(attribute->topLevelObject()))) {
            record->edit(editor, attribute);
            return;
        }
    // An attribute whose top-level object is not a feature type also ends up here, with its own
    // edit.
    object->edit(editor);
}

void EditPropertiesAction::editAnnotationColour()
{
    QColor current = annotationColour(object_);
    // The colour may have changed since the constructor copied the properties, so the dialog
    // starts from the document's present one; the copy serves only when the object is gone.
    if (const TLObject* note = canvas_->document()->objectWithID(object_.objectID())) {
        TLObjPropsRecord now;
        note->fillInObjectInfo(&now);
        current = annotationColour(now);
    }
    const QColor chosen = QZYVColorDialog::getColor(current, editPropertiesParent(),
                                                    tr("Choose Comment Background Color"),
                                                    QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        onApplyColor(chosen);
    // The edit is over: the next one must start an operation of its own and not alter this one.
    pending_ = nullptr;
}

void EditPropertiesAction::onApplyColor(const QColor& colour)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    const TLObject* note = doc && hasObject_ ? doc->objectWithID(object_.objectID()) : nullptr;
    if (!colour.isValid() || !note)
        return;
    // The colour is rebuilt from its red, green, blue and alpha parts, so that the comparison and
    // the operation work with the same RGB values.
    const QColor rgba = QColor::fromRgb(colour.red(), colour.green(), colour.blue(), colour.alpha());
    TLObjPropsRecord now;
    note->fillInObjectInfo(&now);
    // Choosing the present colour makes no step. Alpha counts: 255, 0, 0 with alpha 128 differs
    // from the same red with alpha 255.
    if (annotationColour(now).rgba() == rgba.rgba())
        return;
    const auto value = ui::core::Colour<int>(rgba.red(), rgba.green(), rgba.blue(), rgba.alpha());
    // While an edit's operation is pending, a further colour replaces its new value, so the edit
    // does not grow a second step.
    if (pending_) {
        pending_->setNewColour(value);
        return;
    }
    auto* op = new CommentSetPropertiesOperation(doc, object_.objectID(), value);
    pending_ = op;
    op->setDescription(tr("Change Annotation Background Color"));
    op->execute(false);
}

#include "moc_editpropertiesaction.cpp"
