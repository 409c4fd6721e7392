/*
 * Gives a set of annotations one background colour through a single compound operation. The
 * constructor records the annotations' ids and colours, the trigger asks for a colour, and
 * onApplyColor() queues a change for those that differ. The recorded colours are updated along the
 * way and decide what the next call changes.
 */
#include "actions/multicommentcoloraction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/commentsetpropertiesoperation.h"
#include "widgets/qzyvcolordialog.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsuperdoc.h"

#include <QColorDialog>

#include <memory>

namespace {

// An invalid colour becomes a default-constructed one, not the components an invalid QColor would
// report.
ui::core::Colour<int> multiCommentRgba(const QColor& colour)
{
    return colour.isValid() ? ui::core::Colour<int>(colour.red(), colour.green(), colour.blue(), colour.alpha())
                            : ui::core::Colour<int>();
}

} // namespace

MultiCommentColorAction::MultiCommentColorAction(TLCanvas* canvas, const QList<const TLObjProps*>& objects,
                                                 QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Set Annotation Background"), QStringLiteral("commentBgrd"), parent),
      canvas_(canvas)
{
    // Null entries and other object types are dropped; if nothing is left the action is hidden.
    for (const TLObjProps* object : objects)
        if (object && object->objectType() == TLObjProps::Annotation)
            colours_.insert(object->objectID(),
                            multiCommentRgba(object->property(TLObjProps::ColourProperty).value<QColor>()));
    setVisible(!colours_.isEmpty());
    updateState();
}

void MultiCommentColorAction::updateState()
{
    setEnabled(canvas_ && !canvas_->isReadOnly());
}

void MultiCommentColorAction::onTriggered()
{
    if (!canvas_ || canvas_->isReadOnly())
        return;
    // The map is sorted by id, so the dialog starts from the colour of the annotation with the
    // lowest id.
    const QColor first = colours_.isEmpty() ? QColor() : colours_.first().toQColor();
    const QColor chosen = QZYVColorDialog::getColor(first, TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr,
                                                    tr("Choose Comment Background Color"),
                                                    QColorDialog::ShowAlphaChannel);
    // The dialog returns an invalid colour when it is cancelled.
    if (chosen.isValid())
        onApplyColor(chosen);
}

void MultiCommentColorAction::onApplyColor(const QColor& colour)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    if (!doc || !doc->parent() || !colour.isValid())
        return;
    const ui::core::Colour<int> value = multiCommentRgba(colour);
    // Held by a smart pointer so that the return without changes frees it; it is released only for
    // execute().
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    int changes = 0;
    for (auto it = colours_.begin(); it != colours_.end(); ++it) {
        // The validity test matters because an annotation without a valid colour could still
        // convert to the same rgba value; it must get the change.
        if (it.value().toQColor().rgba() == colour.rgba() && it.value().isValid())
            continue;
        // The annotation may have been deleted since the action was made.
        if (!doc->objectWithID(it.key()))
            continue;
        compound->addOperation(new CommentSetPropertiesOperation(doc, it.key(), value));
        // Recorded now, so applying the same colour again finds nothing to change and makes no
        // step.
        it.value() = value;
        ++changes;
    }
    if (!changes)
        return;
    compound->setDescription(tr("Change Comment Background Color"));
    compound.release()->execute(false);
}

#include "moc_multicommentcoloraction.cpp"
