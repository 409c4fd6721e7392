// Hides or shows links as one undoable step ("Hide Connections", "Show Connections"); other objects
// in the list, and links that are gone, are passed over. Undo gives each link the state it had.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QHash>
#include <QList>

class TLShowHideConnectionOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    TLShowHideConnectionOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool hide);
    TLShowHideConnectionOperation(TLDoc* doc, unsigned long long id, bool hide);

    bool hide() const { return hide_; }
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<unsigned long long> ids_;
    bool hide_;
    QHash<unsigned long long, bool> old_;
};
