// Inserts one annotation as an undoable step: a free one with a text (at a point, or where the
// insertion places new nodes), one attached to a node or a feature link (above its anchor, its width
// from the anchor's width or from its text), or the summary annotation of a node. An annotation with a
// text opens for editing in place on a canvas. Without a canvas the text is measured in the theme's
// font and an attached annotation is put above its anchor from the model's own positions.
#pragma once

#include "operations/nodeinsertoperation.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class QFont;

class AddAnnotationOperation : public NodeInsertOperation
{
    Q_OBJECT

public:
    // `anchor`: the object to attach to (for a summary annotation, its node), INVALID_ID for a free
    // annotation; `position`: document point, (0, 0) for none; `size`: applied with a position when
    // neither side is negative; `anchorPosition`: on a feature link, the fraction of its drawn path to
    // place the annotation at (negative: above the link).
    AddAnnotationOperation(TLDoc* doc, bool summary, unsigned long long anchor, const QPointF& position = QPointF(),
                           const QSizeF& size = QSizeF(-1, -1), const QString& text = QString(),
                           double anchorPosition = -1);
    ~AddAnnotationOperation() override;

    // The width the step gives an annotation for a text: its single-line width in the font, plus 100.
    static double textWidth(const QFont& font, const QString& text);

    // Whether the new annotation's text opens for editing in place once it is laid out (yes unless set:
    // an annotation the user adds is written at once; one that arrives with its text is not).
    void setOpensForEditing(bool opens) { opensForEditing_ = opens; }
    // The annotation set above its anchor goes past the nodes that stand there, and then out of the way
    // of what it still lands on (the label of a node made where others stand).
    void setClearOfOthers(bool clear) { clearOfOthers_ = clear; }

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;
    bool insertNeedsRename() const override { return !summary_ && opensForEditing_; }
    bool nodePlaced() const override { return placed_; }

private:
    bool summary_;
    unsigned long long anchor_;
    QPointF position_;
    QSizeF size_;
    QString text_;
    bool opensForEditing_ = true;
    double anchorPosition_;
    bool placed_ = false;
    bool clearOfOthers_ = false;
};
