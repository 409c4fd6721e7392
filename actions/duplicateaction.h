// Duplicate: copies the given objects (else the selection) in their own document, each copy at its
// original's place plus (50, -50), as one undo step. Reader feature types are left out (they are
// duplicated onto writers instead); an entry built only for them is invisible.
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class DuplicateAction : public TLCanvasAction
{
    Q_OBJECT

public:
    DuplicateAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent);

    void updateState() override;

protected:
    TLSuperDocOperation* createOperation(const QList<unsigned long long>& ids) override;
    QString operationDescription(const QList<unsigned long long>& ids) const override;
};
