// "Properties..." of feature connections: opens the connection style dialog for the feature connections
// among its identifiers (the canvas form: among the canvas's selection when triggered) and shows every
// change at once on the canvas. The first valid change executes one style step ("Change Link Style"),
// the preview; later changes re-apply that same step with the new style, so however many changes the
// user makes, OK leaves exactly one undo step and Cancel takes it back.
//
// The preview is only ever touched while it is the newest done step of the stack: a step pushed after it
// (the Parameter Editor may commit while the dialog is open) is never undone in its place, and a preview
// the stack dropped (it changed nothing) or no longer holds is forgotten, a new one being built at the
// next change.
#pragma once

#include "actions/tlcanvasaction.h"

#include <QList>
#include <QPointer>

class LinkSetStyleOperation;
class QZYVLinkEditorView;
class TLDoc;
class TLFeatLink;

class SetLinkPropertiesAction : public TLCanvasAction
{
    Q_OBJECT

public:
    // For the given connections (the connection menu, the read-only menu, the connection details).
    SetLinkPropertiesAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);
    // The canvas's Enter/Return form: the feature connections selected when it is triggered.
    SetLinkPropertiesAction(TLCanvas* canvas, QObject* parent);
    ~SetLinkPropertiesAction() override;

    // Replaces the identifiers (nothing when equal); a preview being shown moves to the new set.
    void setObjectIds(const QList<unsigned long long>& ids);
    const QList<unsigned long long>& objectIds() const { return ids_; }
    bool fromSelection() const { return fromSelection_; }

    // While the dialog is open: its view, and the preview step when one is applied.
    QZYVLinkEditorView* view() const;
    LinkSetStyleOperation* preview() const;


public Q_SLOTS:
    void onTriggered() override;
    // Applies the dialog's style to the connections: the first time as a new step, then by re-applying
    // the preview. An invalid style changes nothing.
    void onApply();
    // Takes the preview back.
    void onReset();

private:
    void initialize();
    // The feature connections the identifiers name, in order.
    QList<TLFeatLink*> collectLinks() const;
    // The preview when the stack still holds it as a done step; forgets it otherwise.
    LinkSetStyleOperation* heldPreview();
    // Whether the preview is the newest done step.
    bool previewOnTop() const;
    // Undoes the preview when it is on top (otherwise leaves the history alone and logs why) and
    // forgets it.
    void takeBackPreview();
    void showSelectedCount();

    QList<unsigned long long> ids_;
    QPointer<LinkSetStyleOperation> preview_;
    QPointer<QZYVLinkEditorView> view_;
    bool fromSelection_ = false;
};
