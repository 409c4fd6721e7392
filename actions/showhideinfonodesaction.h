// Shows or hides the summary annotations of transformers and feature types as one undoable step. The
// canvas form (Ctrl+Shift+K) decides on each trigger from the selection: it hides when every selected
// node has one, else shows the missing ones. The menu form decides when it is built.
#pragma once

#include "actions/tlcanvasaction.h"

#include <QHash>

class TLDoc;

class ShowHideInfoNodesAction : public TLCanvasAction
{
    Q_OBJECT

public:
    explicit ShowHideInfoNodesAction(TLCanvas* canvas);
    ShowHideInfoNodesAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent);

    bool showFlag() const { return show_; }

    // The summary annotation of every node of the document that has one, by node.
    static QHash<unsigned long long, unsigned long long> summaryAnnotations(const TLDoc* doc);

public Q_SLOTS:
    void onTriggered() override;

private:
    bool show_ = true;
    bool fromSelection_ = false;
};
