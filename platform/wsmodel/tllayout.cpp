/*
 * Finds a document's layout through its notifier, with null at either step giving null.
 */
#include "tllayout.h"

#include "tldoc.h"
#include "tldocappnotifier.h"

TLLayout* TLLayout::forDocument(const TLDoc* doc)
{
    TLDocAppNotifier* notifier = doc ? doc->appNotifier() : nullptr;
    return notifier ? notifier->layout() : nullptr;
}
