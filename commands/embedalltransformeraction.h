// Build > Transformers > Embed All Transformers: every linked custom transformer of the workspace (in
// the main document and in the custom transformers' own documents) takes a copy of its definition
// into the workspace, as one undoable step; the instances keep their names, links and values.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>

class TLSuperDoc;
class TLTransformerNode;

class EmbedAllTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit EmbedAllTransformerAction(QObject* parent);

    // The transformers whose definition can be embedded, documents in order, transformers in order.
    static QList<TLTransformerNode*> embeddableTransformers(const TLSuperDoc* superDoc);
    // Switches one transformer to an embedded copy of its definition (inside the caller's step);
    // false, leaving it linked, when its definition cannot be embedded.
    static bool embedTransformer(TLTransformerNode* node);

    // Enabled when something can be embedded and the current canvas is writable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
