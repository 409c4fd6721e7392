#include "commands/tlviewsummaryannotationsaction.h"

TLViewSummaryAnnotationsAction::TLViewSummaryAnnotationsAction(QObject* parent)
    : TLViewAnnotationsAction(TLObjProps::SummaryAnnotation, tr("View &Summary Annotations"),
                              QStringLiteral("ViewSummaryAnnotations"), tr("Show/hide summary annotations"),
                              tr("Show Summary Annotations"), tr("Hide Summary Annotations"), parent)
{
}

#include "moc_tlviewsummaryannotationsaction.cpp"
