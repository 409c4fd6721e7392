// "&Properties..." of one object on the canvas: the comparison's property view on a comparison canvas,
// the bookmark dialog, the background colour of an annotation, and for every other object the dialog
// its own edit entry opens through the dialog editor. Built by the context menus and by the canvas's
// edit request (a double-click, Enter, the banner's parameter button), which triggers it at once.
//
// One properties dialog at a time: a second trigger while one is open (a double-click behind a modal
// dialog) does nothing. The mark is cleared however the handler ends, also when a dialog throws.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlobjpropsrecord.h"

#include <QPointer>

class CommentSetPropertiesOperation;
class QColor;
class TLCanvas;

class EditPropertiesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditPropertiesAction(TLCanvas* canvas, const TLObjProps* object, QObject* parent);
    ~EditPropertiesAction() override;

    void updateState() override;
    // Whether a properties trigger is being handled anywhere in the program.
    static bool isHandlingTrigger();

public Q_SLOTS:
    void onTriggered() override;
    // Gives the annotation this background colour: one step, which further colours while the colour
    // dialog is open change instead of adding steps. Its own colour again changes nothing.
    void onApplyColor(const QColor& colour);

private:
    void editAnnotationColour();

    QPointer<TLCanvas> canvas_;
    TLObjPropsRecord object_;
    bool hasObject_ = false;
    // The colour step made while the colour dialog is open (owned by the stack once executed).
    QPointer<CommentSetPropertiesOperation> pending_;
};
