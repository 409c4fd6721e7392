// Changes the annotations of a transformer's parameters as one undoable step: the changed names take
// their annotations after the edit (an absent one becomes an empty annotation) and the last-edit build
// becomes the current build; undo puts the annotations from before back and restores the build.
#pragma once

#include "params/modelparameter.h"
#include "wsmodel/nodeoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>
#include <QSet>
#include <QString>

class TransformerEditAnnotationsOperation : public NodeOperation<TLTransformerNode>
{
public:
    using Annotations = QHash<QString, ui::param::model::Annotation>;

    TransformerEditAnnotationsOperation(TLTransformerNode* node, const Annotations& before, const Annotations& after,
                                        const QSet<QString>& changed, int previousBuild);

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLTransformerNode* node) override;
    void undoOperation(TLTransformerNode* node) override;
    using NodeOperation<TLTransformerNode>::doOperation;
    using NodeOperation<TLTransformerNode>::undoOperation;

private:
    void apply(TLTransformerNode* node, const Annotations& from, const Annotations& to);

    Annotations before_;
    Annotations after_;
    QSet<QString> changed_;
    int previousBuild_ = 0;
};
