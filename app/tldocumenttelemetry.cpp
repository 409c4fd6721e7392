/*
 * Gathers the attributes of events about objects added to a document and records each event on a
 * newly started span named "document". Both public senders take scope, type and identifier from
 * one helper and hand the finished set to another, which starts the span. Nothing is kept between
 * calls. The identifier lookup is shared with the application object's own document events.
 */
#include "app/tldocumenttelemetry.h"

#include "app/tlapp.h"
#include "app/tlconstants.h"
#include "catalogue/transformercfg.h"
#include "telemetry/tracer.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

namespace tlattr = zyv::internal::_v0::telemetry::event::attributes;

// The document context: scope ("root" for the main document), type word and the primary document's
// identifier.
void addDocumentContext(const TLDoc& doc, zyv::internal::_v0::telemetry::Attributes& attributes)
{
    // A document without a parent still gets all three keys: the transformer scope, the unknown
    // type and an empty identifier.
    const TLSuperDoc* super = doc.parent();
    const TLDoc* primary = super ? super->primaryDocument() : nullptr;
    // Identity decides, not content: the main document is converted to its base type so that both
    // pointers can be compared.
    const bool root = super && static_cast<const TLDoc*>(super->mainDocument()) == &doc;
    attributes.insert(QString::fromLatin1(tlattr::kDocumentScope),
                      QString::fromLatin1(root ? tlattr::kRoot : tlattr::kTransformer));
    attributes.insert(QString::fromLatin1(tlattr::kDocumentType),
                      super ? TLApp::telemetryDocType(*super) : QString::fromLatin1(tlattr::kDocumentTypeUnknown));
    attributes.insert(QString::fromLatin1(tlattr::kDocumentUuid), primary ? tl::getDocumentGuid(*primary) : QString());
}

void sendDocumentTelemetryEvent(const QString& name, const zyv::internal::_v0::telemetry::Attributes& attributes)
{
    // Without a tracer or a span the event is dropped and the caller is not told.
    if (auto tracer = getTracer())
        if (std::shared_ptr<zyv::internal::_v0::telemetry::Span> span = tracer->startSpan(QStringLiteral("document")))
            span->addEvent(name, attributes);
}

} // namespace

namespace tl {

QString getDocumentGuid(const TLDoc& doc)
{
    const QString guid = doc.getParameterValue(kParmDocGuid, TLParameterOwner::kUnpackDecoded);
    if (!guid.isEmpty())
        return guid;
    const QString prior = doc.getParameterValue(kParmDocPriorGuid, TLParameterOwner::kUnpackDecoded);
    // The prior identifiers form one comma-separated text: "a,b,c" gives "c", and a lone "a" gives
    // "a". The text is not empty here, so the split yields at least one part and last() has an
    // element to return.
    if (!prior.isEmpty())
        return prior.split(QLatin1Char(',')).last();
    return QString();
}

void sendDocumentAddedEvent(const TLDoc& doc, const QString& name,
                            zyv::internal::_v0::telemetry::ActionContextComponent component)
{
    zyv::internal::_v0::telemetry::Attributes attributes;
    addDocumentContext(doc, attributes);
    attributes.insert(QString::fromLatin1(tlattr::kActionContextComponent), component);
    sendDocumentTelemetryEvent(name, attributes);
}

void sendTransformerAddedEvent(const TLDoc& doc, const TransformerCfg* cfg,
                               zyv::internal::_v0::telemetry::ActionContextComponent component)
{
    if (!cfg)
        return;
    const QString custom = QStringLiteral("Custom User Transformer");
    QString type;
    // For embedded and linked transformers only remote ones are named, embedded by type name and
    // linked by name; the others share one fixed text. Any other type is reported by name without
    // asking isRemote(), so a new type that users can name needs its own case.
    switch (cfg->transformerType()) {
    case TransformerCfg::EmbeddedTransformer:
        type = cfg->isRemote() ? cfg->getTypeName() : custom;
        break;
    case TransformerCfg::LinkedTransformer:
        type = cfg->isRemote() ? cfg->getName() : custom;
        break;
    default:
        type = cfg->getName();
        break;
    }
    zyv::internal::_v0::telemetry::Attributes attributes;
    attributes.insert(QString::fromLatin1(tlattr::kTransformerType), type);
    // The version is sent even when the fixed text has replaced the name.
    attributes.insert(QString::fromLatin1(tlattr::kTransformerVersion), cfg->getVersion());
    addDocumentContext(doc, attributes);
    attributes.insert(QString::fromLatin1(tlattr::kActionContextComponent), component);
    sendDocumentTelemetryEvent(QStringLiteral("transformer_added"), attributes);
}

} // namespace tl
