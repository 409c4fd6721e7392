/*
 * Finds the transformers that share a definition and asks whether an action should treat all of
 * them or just one. The two searches differ in what counts as the same definition: an embedded one
 * is matched by its subdocument object, a linked one by name, version and GUID. Either list can
 * then go to the chooser.
 */
#include "actions/customtransformerinstances.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>

namespace customtransformer {

QList<TLTransformerNode*> embeddedInstances(const TLSuperDoc* superDoc, const TLSubDoc* sub)
{
    QList<TLTransformerNode*> found;
    // A null argument gives an empty list, which the chooser accepts.
    if (!superDoc || !sub)
        return found;
    for (const TLDoc* doc : superDoc->documents())
        for (TLTransformerNode* node : doc->transformerNodes())
            if (node->transformerKind() == TLTransformerNode::CustomTransformer && node->subDocument() == sub)
                found.append(node);
    return found;
}

QList<TLTransformerNode*> linkedInstances(const TLSuperDoc* superDoc, const TransformerCfg* cfg)
{
    QList<TLTransformerNode*> found;
    if (!superDoc || !cfg || !cfg->isLinked())
        return found;
    const QString name = cfg->getName();
    const QString guid = cfg->getGUID();
    const int version = cfg->getVersion();
    for (const TLDoc* doc : superDoc->documents())
        for (TLTransformerNode* node : doc->transformerNodes()) {
            const TransformerCfg* other = node->transformerCfg();
            // All three values must agree: version 2 of a definition does not match version 3 of
            // the same name. The configuration is tested for null first, since a node may have
            // none.
            if (other && other->isLinked() && other->getVersion() == version && other->getName() == name
                && other->getGUID() == guid)
                found.append(node);
        }
    return found;
}

std::optional<QList<TLTransformerNode*>> chooseInstances(TLTransformerNode* node,
                                                         const QList<TLTransformerNode*>& instances,
                                                         const QString& text, const QString& informativeText)
{
    // Returns the node rather than the list, so an empty list still yields the clicked
    // transformer. With three instances the question is asked, and Yes gives three, No one.
    if (instances.size() <= 1)
        return QList<TLTransformerNode*>{node};
    QWidget* parent = TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showYesNoCancelQuestion(
        parent, text,
        {.informativeText = informativeText,
         .title = QCoreApplication::translate("QObject", "Multiple Transformers Found")});
    switch (answer) {
    case QMessageBox::Yes: return instances;
    case QMessageBox::No: return QList<TLTransformerNode*>{node};
    // Any answer but Yes or No ends up here. Callers must test the optional before they read the
    // list.
    default: return std::nullopt;
    }
}

} // namespace customtransformer
