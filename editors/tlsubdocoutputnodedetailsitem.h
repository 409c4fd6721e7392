// The Parameter Editor's item for one output port of a custom transformer: the output editor, applied
// as one step "Edit Custom Transformer Output" (a rename and the change of what the port passes on).
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

class QZYVOutputIOView;
class TLSubDocIONode;

class TLSubDocOutputNodeDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLSubDocOutputNodeDetailsItem(TLSubDocIONode* node, QWidget* parent);
    ~TLSubDocOutputNodeDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVOutputIOView* outputView() const;
};
