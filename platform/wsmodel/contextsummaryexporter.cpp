/*
 * Builds the description in two passes: first it settles which nodes to describe, then it turns
 * each into an entry while counting kinds for the closing summary sentence. Classes are told apart
 * by dynamic casts, and the details are collected as short phrases joined at the end. The document
 * is only read, and the result holds copies of texts, so it stays valid after the document
 * changes.
 */
#include "contextsummaryexporter.h"

#include "tlannotationnode.h"
#include "tlbookmarknode.h"
#include "tlcommentnode.h"
#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeaturetype.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlrecordnode.h"
#include "tlsubdocionode.h"
#include "tltransformernode.h"

#include <QtCore/QSet>

namespace ui::wksp::model {

ContextSummaryExporter::ContextSummaryExporter(TLDoc* doc, const QList<TLObjectID>& ids) : doc_(doc), ids_(ids) { }

ZYVContextSummary ContextSummaryExporter::exportContextSummary() const
{
    ZYVContextSummary result;
    // Without a document the result is empty, with no summary text either.
    if (!doc_)
        return result;
    QList<TLNode*> nodes;
    if (ids_.isEmpty()) {
        nodes = doc_->getNodes();
    } else {
        // Several ids can lead to one node, for example two of its ports, or the same id given
        // twice. The set keeps one entry per node, and the list keeps the order in which the ids
        // first reached them.
        QSet<TLObjectID> seen;
        // Ids the document does not know, and objects whose top-level object is not a node, are
        // passed over silently.
        for (TLObjectID id : ids_)
            if (TLObject* o = doc_->objectWithID(id))
                if (auto* n = dynamic_cast<TLNode*>(o->topLevelObject()); n && !seen.contains(n->id())) {
                    seen.insert(n->id());
                    nodes.append(n);
                }
    }
    int transformers = 0, readers = 0, writers = 0, others = 0;
    for (TLNode* n : nodes) {
        ZYVContextNode entry;
        entry.name = n->name();
        QStringList details;
        // The first class that matches decides both the kind and the total that goes up, so a new
        // kind derived from one of these must be tested before its base.
        if (auto* t = dynamic_cast<TLTransformerNode*>(n)) {
            ++transformers;
            entry.kind = QStringLiteral("Transformer");
            details.append(QStringLiteral("type %1").arg(t->transformerTypeName()));
        } else if (auto* r = dynamic_cast<TLRecordNode*>(n)) {
            // The conditional yields one of the two counters itself, and that one is incremented.
            ++(r->isSourceNode() ? readers : writers);
            entry.kind =
                r->isSourceNode() ? QStringLiteral("Reader feature type") : QStringLiteral("Writer feature type");
            details.append(QStringLiteral("dataset %1 (%2)").arg(r->keyword(), r->format()));
        } else if (auto* io = dynamic_cast<TLSubDocIONode*>(n)) {
            ++others;
            entry.kind = io->ioType() == TLSubDocIONode::Input ? QStringLiteral("Input") : QStringLiteral("Output");
        } else if (dynamic_cast<TLLoopNode*>(n)) {
            ++others;
            entry.kind = QStringLiteral("Loop");
        } else if (dynamic_cast<TLBookmarkNode*>(n)) {
            ++others;
            entry.kind = QStringLiteral("Bookmark");
        } else if (auto* c = dynamic_cast<TLCommentNode*>(n)) {
            ++others;
            entry.kind = QStringLiteral("Annotation");
            // For an annotation the text says more than the node's name, so it takes the name's
            // place.
            entry.name = c->text();
        }
        // A test of its own, not another branch above, since a node already given a kind can also
        // have ports. Empty sides add no phrase.
        if (auto* net = dynamic_cast<TLNetworkNode*>(n)) {
            QStringList in, out;
            for (TLFeatureType* ft : net->featureTypes(TLObjProps::InputPort))
                in.append(ft->name());
            for (TLFeatureType* ft : net->featureTypes(TLObjProps::OutputPort))
                out.append(ft->name());
            if (!in.isEmpty())
                details.append(QStringLiteral("inputs %1").arg(in.join(QStringLiteral(", "))));
            if (!out.isEmpty())
                details.append(QStringLiteral("outputs %1").arg(out.join(QStringLiteral(", "))));
        }
        // Only the number of settings is given; their values never enter the description.
        if (auto* owner = dynamic_cast<TLParameterOwner*>(n); owner && !owner->parameterNames().isEmpty())
            details.append(QStringLiteral("%1 settings").arg(owner->parameterNames().size()));
        if (!n->isEnabled())
            details.append(QStringLiteral("disabled"));
        // A finished text might read "type A; inputs In; outputs X, Y; 3 settings; disabled".
        entry.details = details.join(QStringLiteral("; "));
        result.nodes.append(entry);
    }
    // The opening words depend on whether ids were given, not on whether they matched: ids that
    // match nothing give "Selection in" with four zeros.
    result.summary =
        QStringLiteral("%1 \"%2\": %3 transformers, %4 reader feature types, %5 writer feature types, %6 other objects")
            .arg(ids_.isEmpty() ? QStringLiteral("Document") : QStringLiteral("Selection in"), doc_->title())
            .arg(transformers)
            .arg(readers)
            .arg(writers)
            .arg(others);
    return result;
}

} // namespace ui::wksp::model
