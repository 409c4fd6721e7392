// Per-document state that saving, templates and debugging keep with the super document: the
// linked-transformer flag and the file content before a "New Version" save, the published flag of a
// data-virtualization workspace, the run-only flag of the template last opened (the model's own), and
// the identifier of the breakpoint last hit. The other values live with the super document's
// operation stack, so they end with the document.
#pragma once

#include <QByteArray>
#include <QString>

class TLSuperDoc;

class TLSuperDocState
{
public:
    static bool linkedTransformer(const TLSuperDoc& doc);
    static void setLinkedTransformer(TLSuperDoc& doc, bool linked);
    static QByteArray priorLinkedContent(const TLSuperDoc& doc);
    static void setPriorLinkedContent(TLSuperDoc& doc, const QByteArray& content);
    static bool published(const TLSuperDoc& doc);
    static void setPublished(TLSuperDoc& doc, bool published);
    static bool runOnlyTemplate(const TLSuperDoc& doc);
    // A null text: no breakpoint is hit.
    static QString currentBreakpointId(const TLSuperDoc& doc);
    static void setCurrentBreakpointId(TLSuperDoc& doc, const QString& id);
};
