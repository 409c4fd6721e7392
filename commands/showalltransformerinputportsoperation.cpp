/*
 * Keeps, for each document, the list that showing its hidden ports returned, and hands that list
 * back on undo. Both directions clear the record, so a redo starts from an empty one.
 */
#include "commands/showalltransformerinputportsoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

ShowAllTransformerInputPortsOperation::ShowAllTransformerInputPortsOperation(TLSuperDoc& superDoc)
    : TLSuperDocOperation(superDoc)
{ }

void ShowAllTransformerInputPortsOperation::doOperation()
{
    shown_.clear();
    for (TLDoc* doc : superDoc().documents())
        shown_.emplace_back(doc, doc->showAllHiddenInputPorts());
}

void ShowAllTransformerInputPortsOperation::undoOperation()
{
    for (const auto& [doc, nodes] : shown_)
        doc->hideTransformerInputPorts(nodes);
    shown_.clear();
}

#include "moc_showalltransformerinputportsoperation.cpp"
