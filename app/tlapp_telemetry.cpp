// The application object's document events: "closed", "opened" and "created" of the span "document".
#include "app/tlapp.h"

#include "app/tlconstants.h"
#include "app/tldocumenttelemetry.h"
#include "telemetry/tracer.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

namespace telemetry = zyv::internal::_v0::telemetry;

// The template flag is tested before the number, so a template of any numeric type reports the
// template word. Without the flag, 0, 1 and 3 have words of their own; 2 has no case and reports
// unknown, like every other number.
QString TLApp::telemetryDocType(const TLSuperDoc& doc)
{
    if (doc.isTemplate())
        return QString::fromLatin1(telemetry::event::attributes::kDocumentTypeTemplate);
    switch (doc.documentType()) {
    case 0: return QString::fromLatin1(telemetry::event::attributes::kDocumentTypeWorkspace);
    case 1: return QString::fromLatin1(telemetry::event::attributes::kDocumentTypeDatasource);
    case 3: return QString::fromLatin1(telemetry::event::attributes::kDocumentTypeTransformer);
    default: return QString::fromLatin1(telemetry::event::attributes::kDocumentTypeUnknown);
    }
}

// With withDocument false the active document is not consulted: the event carries the workspace
// type and no identifier key at all.
void TLApp::sendDocumentEvent(const QString& event, ActionContextComponent component, bool withDocument)
{
    telemetry::Attributes attributes;
    attributes.reserve(3);
    attributes.insert(QString::fromLatin1(telemetry::event::attributes::kActionContextComponent), component);
    if (withDocument) {
        TLSuperDoc* doc = activeDocument();
        // A missing super document or primary document does not stop the event. The identifier and
        // type keys are still inserted, with empty strings as their values.
        TLDoc* primary = doc ? doc->primaryDocument() : nullptr;
        attributes.insert(QString::fromLatin1(telemetry::event::attributes::kDocumentUuid),
                          primary ? tl::getDocumentGuid(*primary) : QString());
        attributes.insert(QString::fromLatin1(telemetry::event::attributes::kDocumentType),
                          doc ? telemetryDocType(*doc) : QString());
    } else {
        attributes.insert(QString::fromLatin1(telemetry::event::attributes::kDocumentType),
                          QString::fromLatin1(telemetry::event::attributes::kDocumentTypeWorkspace));
    }
    // A null span drops the event silently.
    if (std::shared_ptr<telemetry::Span> span = getTracer()->startSpan(QStringLiteral("document")))
        span->addEvent(event, attributes);
}

void TLApp::sendCloseDocumentEvent(ActionContextComponent component)
{
    TLSuperDoc* doc = activeDocument();
    // An untouched, unnamed document is not reported. A path alone is enough to report it, and so
    // is a modification alone.
    if (!doc || (doc->pathName().isEmpty() && !doc->operationStack().isModified()))
        return;
    // The sender looks up the active document again, so this has to run while the closing document
    // is still the active one.
    sendDocumentEvent(QStringLiteral("closed"), component, true);
}
