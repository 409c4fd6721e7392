#include "commands/tlviewzoomextentsaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"

TLViewZoomExtentsAction::TLViewZoomExtentsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/generic_extend.svg"), tr("&Zoom to Full Extent"),
                                  QStringLiteral("ViewZoomExtents"), parent)
{
    setToolTip(tr("Zoom to Full Extent"));
    setStatusTip(tr("Set the zoom such that the whole workspace is visible"));
    setIconText(tr("Extents"));
}

void TLViewZoomExtentsAction::updateState()
{
    setEnabled(!tlcommand::startPageShowing(this));
}

void TLViewZoomExtentsAction::onTriggered()
{
    if (tlcommand::startPageShowing(this))
        return;
    if (TLCanvas* canvas = tlcommand::currentCanvasFor(this))
        canvas->zoomToExtents();
}

#include "moc_tlviewzoomextentsaction.cpp"
