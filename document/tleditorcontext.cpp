/*
 * Keeps one main context for the whole process and falls back to it when a document's delegate
 * offers none.
 */
#include "document/tleditorcontext.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

TLEditorContext* TLEditorContext::main_ = nullptr;

// Clears the pointer only if it is this context, so destroying another one leaves the main context
// set.
TLEditorContext::~TLEditorContext()
{
    if (main_ == this)
        main_ = nullptr;
}

void TLEditorContext::setMain(TLEditorContext* context)
{
    main_ = context;
}

TLEditorContext* TLEditorContext::of(const TLSuperDoc* doc)
{
    if (doc && doc->delegate())
        if (TLEditorContext* context = doc->delegate()->editorContext())
            return context;
    return main_;
}

TLEditorContext* TLEditorContext::of(const TLDoc* doc)
{
    return of(doc ? doc->parent() : nullptr);
}
