// Helpers of the edit-operation tests: small graphs built in a few lines on a super document without
// a program around it, and a change notifier that keeps the canvas selections it is asked for.
#pragma once

#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QPair>
#include <QString>

class TLDoc;
class TLFeatLink;
class TLFeatPort;
class TLSuperDoc;
class TLTransformerNode;

namespace opsfixture {

// A notifier that records every canvas selection request (id, highlight type).
class SelectionProbe : public TLDocAppNotifier
{
public:
    explicit SelectionProbe(TLDoc* doc) : TLDocAppNotifier(doc) { }
    void updateCanvasSelection(const QList<TLObjectID>& ids, TLObjProps::HighlightType type) override
    {
        for (TLObjectID id : ids)
            selections.append({id, int(type)});
    }
    void updateCanvasSelection(TLObjectID id, TLObjProps::HighlightType type) override
    {
        selections.append({id, int(type)});
    }
    QList<QPair<TLObjectID, int>> selections;
};

// Installs a SelectionProbe on the document and answers it.
SelectionProbe* installProbe(TLDoc* doc);

// A transformer with `inputs` input and `outputs` output ports at x (y 0).
TLTransformerNode* node(TLDoc* doc, const QString& name, double x, int inputs = 1, int outputs = 1);
// A feature link from the first output of `from` to the first input of `to`.
TLFeatLink* link(TLDoc* doc, TLTransformerNode* from, TLTransformerNode* to);
TLFeatPort* in(TLTransformerNode* node, int i = 0);
TLFeatPort* out(TLTransformerNode* node, int i = 0);
// Names of the nodes joined by each feature link of the document, as "A>B", sorted.
QStringList linkNames(TLDoc* doc);

} // namespace opsfixture
