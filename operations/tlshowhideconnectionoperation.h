// Hides or shows links as one undoable step ("Hide Connections", "Show Connections"); other objects
// in the list, and links that are gone, are passed over. Undo gives each link the state it had.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QHash>
#include <QList>

class TLShowHideConnectionOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    TLShowHideConnectionOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool hide);
    TLShowHideConnectionOperation(TLDoc* doc, unsigned long long id, bool hide);

    bool hide() const { return hide_; }
    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<unsigned long long> ids_;
    bool hide_;
    QHash<unsigned long long, bool> old_;
};
