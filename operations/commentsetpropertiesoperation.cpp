/*
 * Recolours one annotation and keeps enough to put its stored state back. The constructor takes
 * the snapshot (colour, custom flag, whether a colour was stored at all), so it must run before
 * the first do. Do and undo find the node by id on each call and leave quietly when it is gone.
 * setNewColour() builds on both: it undoes to the snapshot and does again with the new colour.
 */
#include "commentsetpropertiesoperation.h"

#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

TLCommentNode* commentsetpropertiesAnnotation(TLDoc* doc, unsigned long long id)
{
    auto* node = dynamic_cast<TLCommentNode*>(doc->objectWithID(id));
    // The cast alone does not settle it: a TLCommentNode whose object type is not Annotation is
    // refused too.
    return node && node->objectType() == TLObjProps::Annotation ? node : nullptr;
}

bool commentsetpropertiesSameFourth(const ui::core::Colour<int>& a, const ui::core::Colour<int>& b)
{
    // The fourth component is read only when both colours have one; a colour with four never
    // equals one with three.
    return a.hasFourth() == b.hasFourth() && (!a.hasFourth() || a.fourth() == b.fourth());
}

} // namespace

CommentSetPropertiesOperation::CommentSetPropertiesOperation(TLDoc* doc, unsigned long long annotationId,
                                                             const ui::core::Colour<int>& colour)
    : TLLocalDocOperation<TLDoc>(doc),
      annotationId_(annotationId),
      colour_(colour)
{
    if (TLCommentNode* node = commentsetpropertiesAnnotation(doc, annotationId)) {
        oldColour_ = node->colourValue();
        oldCustom_ = node->customColour();
        // Tells an annotation that stores a colour from one that merely shows the default; undo
        // takes a different path for each.
        oldStored_ = node->hasStoredProperty(TLObjProps::ColourProperty);
    }
}

ui::core::Colour<int> CommentSetPropertiesOperation::defaultAnnotationColour()
{
    const QString theme = QZYVThemeSettings::instance()->themeName();
    const ui::core::Colour<int> chosen = ui::core::SettingsManager::getDefaultAnnotationColor(theme);
    return chosen.isValid() ? chosen : ui::core::Colour<int>::fromQColorI(TLCommentNode::defaultColor());
}

bool CommentSetPropertiesOperation::sameAsDefault(const ui::core::Colour<int>& a, const ui::core::Colour<int>& b)
{
    if (a.colourSpace() != b.colourSpace())
        return false;
    // Components do not count once both are fully transparent. One transparent and one visible
    // colour differ, even with equal components.
    if (a.alpha() == 0 && b.alpha() == 0)
        return true;
    return a.alpha() != 0 && b.alpha() != 0 && a.first() == b.first() && a.second() == b.second()
        && a.third() == b.third() && commentsetpropertiesSameFourth(a, b);
}

void CommentSetPropertiesOperation::doOperation(TLDoc* doc)
{
    TLCommentNode* node = commentsetpropertiesAnnotation(doc, annotationId_);
    if (!node)
        return;
    const ui::core::Colour<int> current = node->colourValue();
    if (current.first() == colour_.first() && current.second() == colour_.second() && current.third() == colour_.third()
        && commentsetpropertiesSameFourth(current, colour_) && current.alpha() == colour_.alpha()
        && current.colourSpace() == colour_.colourSpace()) {
        setNoOp(true);
        return;
    }
    // The custom flag is worked out at each do, against the default of the theme active at that
    // moment.
    node->setColour(colour_, !sameAsDefault(colour_, defaultAnnotationColour()));
}

void CommentSetPropertiesOperation::setNewColour(const ui::core::Colour<int>& colour)
{
    colour_ = colour;
    setNoOp(false);
    TLSuperDoc& workspace = superDoc();
    workspace.beginOperation(this, false);
    // Going back to the snapshot first makes the do compare with the old colour, not the last one.
    // Blue made red and then retargeted to blue: undo gives blue, and do finds nothing to change
    // and marks a no-op.
    undoOperation();
    doOperation();
    workspace.endOperation(this, false);
}

void CommentSetPropertiesOperation::undoOperation(TLDoc* doc)
{
    TLCommentNode* node = commentsetpropertiesAnnotation(doc, annotationId_);
    if (!node)
        return;
    if (oldStored_) {
        node->setColour(oldColour_, oldCustom_);
        return;
    }
    // The annotation had no colour of its own (it showed the default one): it has none again.
    node->clearStoredProperty(TLObjProps::ColourProperty);
    node->clearStoredProperty(TLObjProps::CustomColourProperty);
}
