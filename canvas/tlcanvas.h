// The canvas of one workspace document: a graphics view over the document's scene.
#pragma once

#include <QGraphicsView>
#include <QRect>

class TLDoc;

class TLCanvas : public QGraphicsView
{
    Q_OBJECT

public:
    explicit TLCanvas(QWidget* parent = nullptr);
    ~TLCanvas() override;

    // Shows doc (null: none); the view is named "GraphicsView_" + the document's title.
    void attachDocument(TLDoc* doc);
    TLDoc* document() const { return document_; }

    // Ends pending in-place edits of the canvas.
    void endEdits();
    bool isEditing() const;

    // (0, 0, viewport width, viewport height).
    QRect viewRect() const;
    // Scrolls so that rect is visible, without margins.
    void moveViewport(const QRectF& rect);

private:
    TLDoc* document_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
};
