/*
 * Keeps small values as dynamic Qt properties on the document's operation stack, each under a name
 * constant that its getter and setter share. A property that was not set yet comes back as an
 * invalid QVariant, which converts to false or to an empty byte array, so the getters need no
 * default of their own.
 */
#include "document/tlsuperdocstate.h"

#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QVariant>

namespace {

QVariant superDocStateValue(const TLSuperDoc& doc, const char* name)
{
    return doc.operationStack().property(name);
}

void setSuperDocStateValue(const TLSuperDoc& doc, const char* name, const QVariant& value)
{
    doc.operationStack().setProperty(name, value);
}

// These names have to differ from one another and from properties the stack declares itself, or
// two values would share one slot.
const char kLinkedTransformer[] = "zyvLinkedTransformer";
const char kPriorLinkedContent[] = "zyvPriorLinkedContent";
const char kPublished[] = "zyvPublished";
const char kCurrentBreakpointId[] = "zyvCurrentBreakpointId";

} // namespace

bool TLSuperDocState::linkedTransformer(const TLSuperDoc& doc)
{
    return superDocStateValue(doc, kLinkedTransformer).toBool();
}

void TLSuperDocState::setLinkedTransformer(TLSuperDoc& doc, bool linked)
{
    setSuperDocStateValue(doc, kLinkedTransformer, linked);
}

QByteArray TLSuperDocState::priorLinkedContent(const TLSuperDoc& doc)
{
    return superDocStateValue(doc, kPriorLinkedContent).toByteArray();
}

void TLSuperDocState::setPriorLinkedContent(TLSuperDoc& doc, const QByteArray& content)
{
    setSuperDocStateValue(doc, kPriorLinkedContent, content);
}

bool TLSuperDocState::published(const TLSuperDoc& doc)
{
    return superDocStateValue(doc, kPublished).toBool();
}

void TLSuperDocState::setPublished(TLSuperDoc& doc, bool published)
{
    setSuperDocStateValue(doc, kPublished, published);
}

bool TLSuperDocState::runOnlyTemplate(const TLSuperDoc& doc)
{
    // Asked of the document directly; there is no stack property and no setter for it here.
    return doc.isRunOnlyTemplate();
}

QString TLSuperDocState::currentBreakpointId(const TLSuperDoc& doc)
{
    const QVariant value = superDocStateValue(doc, kCurrentBreakpointId);
    // An absent property gives a null text, while an empty text that was stored is still a set
    // value.
    return value.isValid() ? value.toString() : QString();
}

void TLSuperDocState::setCurrentBreakpointId(TLSuperDoc& doc, const QString& id)
{
    // Setting an invalid QVariant removes a dynamic property in Qt, so a null identifier clears
    // the entry instead of storing an empty one.
    setSuperDocStateValue(doc, kCurrentBreakpointId, id.isNull() ? QVariant() : QVariant(id));
}
