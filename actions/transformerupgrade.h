// The one procedure behind every "Upgrade ... Transformer(s)" command: which transformers can be
// upgraded, the order a batch takes them in, and the single and batch upgrades themselves (the
// question first, the optional backup, the newest definitions fetched where missing, the upgrade as
// one undo step through the parameter editor, then the result and its report). The commands only say
// which transformers they offer and under what name ("context") backups and reports are filed.
#pragma once

#include <QList>
#include <QString>

class TLCanvas;
class TLDoc;
class TLSuperDoc;
class TLTransformerNode;

namespace transformerupgrade {

// A transformer that a newer catalogue version or a replacement would upgrade. With a canvas and an
// action name, an object whose canvas record hides that action is not upgradeable there.
bool isTransformerUpgradeable(const TLTransformerNode* node, TLCanvas* canvas = nullptr,
                              unsigned long long id = 0, const QString& actionName = QString());

// The upgradeable ones of `nodes`, in their order; with a name, only those that upgrade to it.
QList<TLTransformerNode*> filterTransformers(const QList<TLTransformerNode*>& nodes, const QString& name);

// `nodes` upstream first, ties by name: the order a batch upgrades them in. A graph that cannot be
// ordered keeps the given order.
QList<TLTransformerNode*> sortTransformers(const QList<TLTransformerNode*>& nodes);

// The transformers of `doc` among `ids` (other objects and unknown identifiers left out), in order.
QList<TLTransformerNode*> transformersOf(const TLDoc* doc, const QList<unsigned long long>& ids);

// One transformer, reviewed in its parameter dialog.
void upgradeSingleTransformer(TLTransformerNode* node, TLSuperDoc* superDoc, const QString& context);

// Several transformers without review (one alone takes the single path); those that need review are
// left out and named in the result.
void upgradeTransformerList(const QList<TLTransformerNode*>& nodes, TLSuperDoc* superDoc, const QString& context);

} // namespace transformerupgrade
