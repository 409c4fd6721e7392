// Gives an annotation another colour as one undoable step. A colour equal to the theme's default
// annotation colour is not the user's own (its custom flag is cleared); undo gives back the colour and
// flag the annotation had when the step was made (none of its own, when it had none). The same colour
// again is a no-op.
#pragma once

#include "uicore/colour.h"
#include "operations/tllocaldocoperation.h"

class CommentSetPropertiesOperation : public TLLocalDocOperation<TLDoc>
{
public:
    CommentSetPropertiesOperation(TLDoc* doc, unsigned long long annotationId, const ui::core::Colour<int>& colour);

    // The theme's default annotation colour: the user's choice for the active theme, else the
    // built-in one.
    static ui::core::Colour<int> defaultAnnotationColour();
    // Whether two colours count as the same default: both fully transparent in one colour space, or
    // both visible with equal components and colour space.
    static bool sameAsDefault(const ui::core::Colour<int>& a, const ui::core::Colour<int>& b);

    // Retargets a step already done: the annotation takes the new colour at once, in one batch of
    // changes, and undo still gives back the colour it had before the step.
    void setNewColour(const ui::core::Colour<int>& colour);
    const ui::core::Colour<int>& newColour() const { return colour_; }

    bool affectsObjectIndex() const { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long annotationId_;
    ui::core::Colour<int> colour_;
    ui::core::Colour<int> oldColour_;
    bool oldCustom_ = false;
    bool oldStored_ = false;
};
