// "Copy Attributes &From Feature Type...": adds to a feature type the exposed attributes of another one
// picked in a dialog, their types carried into the target's format, as one undo step. Names the target
// already has are skipped.
#pragma once

#include "actions/tlcanvasaction.h"

class TLAttribute;
class TLRecordNode;
class ZYVDataTypeMgr;

class CopyAttributesFromFeatureTypeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    CopyAttributesFromFeatureTypeAction(TLCanvas* canvas, unsigned long long featureTypeId, QObject* parent);

    void updateState() override;

    // Appends copies of `sources` to the target (the step of both copy actions): each under its mapped
    // name unless the target has it, typed for the target's format (its default type when the types do
    // not convert), marked a format attribute where the target's dataset says so. Names in `handled`
    // are skipped; the names looked at are added to it.
    static void appendCopies(TLRecordNode* target, const QList<TLAttribute*>& sources, const ZYVDataTypeMgr* from,
                             const ZYVDataTypeMgr* to, const QHash<QString, QString>& mapped, QSet<QString>* handled);

public Q_SLOTS:
    void onTriggered() override;

protected:
    // The target while it is still a feature type of the canvas's document.
    TLRecordNode* target() const;
    // Whether the target lets attributes be copied onto it.
    bool targetEditable() const;

    unsigned long long targetId_ = 0;
};
