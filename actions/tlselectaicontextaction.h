// "Use for AI Context" of the floating object toolbar: checked while every one of its objects is in the
// assistant's context of the canvas; toggling it adds them, or takes them out, as one undoable step. It
// follows the context through the document tab view and is shown only while the context is available.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>
#include <QSet>

class TLCanvas;
class TLSuperDocView;

class TLSelectAIContextAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLSelectAIContextAction(const QSet<unsigned long long>& ids, TLCanvas* canvas, QObject* parent);

    const QSet<unsigned long long>& ids() const { return ids_; }
    void updateState() override;
    // The tooltip for the in-context state: "Remove from AI Context", else "Use for AI Context".
    void updateTooltip(bool inContext);
    bool hasNonContextObjects() const;

    // The document tab view that keeps the context of `canvas`: the one the canvas lies in, else the
    // main window's.
    static TLSuperDocView* viewFor(const TLCanvas* canvas);

public Q_SLOTS:
    void onToggled(bool on) override;

private:
    void followContext();

    QSet<unsigned long long> ids_;
    QPointer<TLCanvas> canvas_;
};
