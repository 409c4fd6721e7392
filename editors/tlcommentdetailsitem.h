// The Parameter Editor's item for one annotation: the annotation editor, applied as one step
// "Edit Annotation Parameters" of up to four changes (colour, word wrap, text, placement).
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

#include <QPointer>

class QZYVCommentEditorView;
class TLCanvas;
class TLCommentNode;
class TLDoc;

class TLCommentDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLCommentDetailsItem(TLCommentNode* annotation, TLCanvas* canvas, QWidget* parent);

    QWidget* getViewWidget(bool readOnly) override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVCommentEditorView* commentView() const;

private:
    // The annotation, looked up again: it may have gone since the item was made.
    TLCommentNode* annotation() const;

    TLDoc* doc_ = nullptr;
    QPointer<TLCanvas> canvas_;
};
