/*
 * Do and undo both go through setHeader, which replaces the whole list of header lines, so neither
 * depends on what the header holds at that moment.
 */
#include "actions/updateheaderoperation.h"

#include "wsmodel/headermgr.h"
#include "wsmodel/tlmaindoc.h"

UpdateHeaderOperation::UpdateHeaderOperation(TLMainDoc* doc, const QString& newHeader, const QString& oldHeader)
    : TLDocOperation<TLMainDoc>(doc),
      newHeader_(newHeader),
      oldHeader_(oldHeader)
{
}

UpdateHeaderOperation::~UpdateHeaderOperation() = default;

void UpdateHeaderOperation::setHeader(TLMainDoc* doc, const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The text "a\n\n" splits into "a", "" and "" and keeps only "a"; an empty text still has one
    // empty line after this loop, which the next check clears.
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    doc->headerMgr()->replaceLines(lines);
}

void UpdateHeaderOperation::doOperation(TLMainDoc* doc)
{
    setHeader(doc, newHeader_);
}

void UpdateHeaderOperation::undoOperation(TLMainDoc* doc)
{
    setHeader(doc, oldHeader_);
}
