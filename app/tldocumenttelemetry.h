// Telemetry events for objects added to a document. Events are recorded by the process's tracer, which
// keeps them locally; nothing is returned and no failure reaches the user.
#pragma once

#include "telemetry/telemetryvocabulary.h"

#include <QString>

class TLDoc;
class TransformerCfg;

namespace tl {

// The document's identifier: its GUID, else the last of its prior GUIDs, else empty.
QString getDocumentGuid(const TLDoc& doc);
// Sends the event `name` ("bookmark_added", "loop_added", "annotation_added") in the span "document",
// with the document's scope, type and identifier and the component.
void sendDocumentAddedEvent(const TLDoc& doc, const QString& name,
                            zyv::internal::_v0::telemetry::ActionContextComponent component);
// Sends "transformer_added" for a transformer of that definition inserted into the document; custom
// transformers made by users are never reported by name. Nothing for a null definition.
void sendTransformerAddedEvent(const TLDoc& doc, const TransformerCfg* cfg,
                               zyv::internal::_v0::telemetry::ActionContextComponent component);

} // namespace tl
