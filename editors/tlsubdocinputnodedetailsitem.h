// The Parameter Editor's item for one input port of a custom transformer: the input editor, whose Apply
// writes the port's name, publication and exposed attributes as one undoable step.
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

class QZYVInputIOView;
class TLSubDocIONode;

class TLSubDocInputNodeDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLSubDocInputNodeDetailsItem(TLSubDocIONode* node, QWidget* parent);
    ~TLSubDocInputNodeDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVInputIOView* inputView() const;
};
