/*
 * Shows or hides one kind of annotation throughout the active workspace. The kind and its two undo
 * texts are fixed at construction, so a derived command can reuse updateState and onToggled with
 * other values. The workspace holds the shown state; the check mark and icon text are refreshed
 * from it.
 */
#include "commands/tlviewannotationsaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/showhidenodeclassesoperation.h"
#include "wsmodel/tlsuperdoc.h"

TLViewAnnotationsAction::TLViewAnnotationsAction(QObject* parent)
    : TLViewAnnotationsAction(TLObjProps::Annotation, tr("View Attached A&nnotations"),
                              QStringLiteral("ViewAnnotations"), tr("Show/hide annotations"),
                              tr("Show Attached Annotations"), tr("Hide Attached Annotations"), parent)
{
    // Made for a context menu, it is current from the start; the main window refreshes its own.
    if (!qobject_cast<TLMainWindow*>(parent))
        updateState();
}

// Does not call updateState, so a command built through this constructor shows Hide until its
// first refresh.
TLViewAnnotationsAction::TLViewAnnotationsAction(TLObjProps::ObjectType kind, const QString& text,
                                                 const QString& objectName, const QString& tip,
                                                 const QString& showText, const QString& hideText, QObject* parent)
    : QZYVAbstractToggledAction(text, objectName, parent), kind_(kind), showText_(showText), hideText_(hideText)
{
    setToolTipAndStatusTip(tip);
    setIconText(tr("Hide"));
}

void TLViewAnnotationsAction::updateState()
{
    bool enabled = !tlcommand::startPageShowing(this);
    if (enabled && kind_ == TLObjProps::SummaryAnnotation) {
        const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
        enabled = canvas && !canvas->isReadOnly();
    }
    setEnabled(enabled);
    // Two causes can disable the command, and only the start page clears the mark and stops here.
    // Summary annotations on a read-only canvas go on, so their disabled command still shows the
    // workspace's state.
    if (!enabled && tlcommand::startPageShowing(this)) {
        setCheckedSilently(false);
        return;
    }
    const TLSuperDoc* doc = tlcommand::activeDocument();
    const bool shown = doc && doc->showHideNodeState(int(kind_));
    setCheckedSilently(shown);
    setIconText(shown ? tr("Hide") : tr("Show"));
}

void TLViewAnnotationsAction::onToggled(bool checked)
{
    TLSuperDoc* doc = tlcommand::activeDocument();
    if (!doc)
        return;
    auto* step = new ShowHideNodeClassesOperation(*doc, checked, kind_);
    step->setDescription(checked ? showText_ : hideText_);
    step->execute();
    // The icon text names the next click, so it reads Hide once the annotations have been shown.
    setIconText(checked ? tr("Hide") : tr("Show"));
}

#include "moc_tlviewannotationsaction.cpp"
