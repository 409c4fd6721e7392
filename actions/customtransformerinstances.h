// The instances a custom-transformer action may treat at once, and the one question that lets the user
// choose between all of them and the clicked transformer alone ("Multiple Transformers Found").
#pragma once

#include <QList>
#include <QString>

#include <optional>

class TLSubDoc;
class TLSuperDoc;
class TLTransformerNode;
class TransformerCfg;

namespace customtransformer {

// The transformers of every document of the super document that use the embedded definition `sub`,
// in document order, then node order.
QList<TLTransformerNode*> embeddedInstances(const TLSuperDoc* superDoc, const TLSubDoc* sub);

// The transformers of every document that use the same version of the same linked definition as
// `cfg`: a linked definition of that name and version, and of that identity when it has one.
QList<TLTransformerNode*> linkedInstances(const TLSuperDoc* superDoc, const TransformerCfg* cfg);

// The transformers to treat: `node` alone when it is the only instance; otherwise the answer to the
// Yes/No/Cancel question titled "Multiple Transformers Found" (Yes: all, No: `node` alone). Nothing
// (nullopt) on Cancel.
std::optional<QList<TLTransformerNode*>> chooseInstances(TLTransformerNode* node,
                                                         const QList<TLTransformerNode*>& instances,
                                                         const QString& text, const QString& informativeText);

} // namespace customtransformer
