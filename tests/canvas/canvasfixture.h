// Helpers of the canvas tests: a super document whose documents get canvas notifiers, a recorder
// that writes what a notifier delivers as readable lines, and a wait for pending deliveries.
#pragma once

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QStringList>

class QGraphicsItem;
class TLFeatLink;
class TLLinkComponentGraphicsItem;
class TLObject;
class TLTopLevelGraphicsItem;
class TLTransformerNode;

namespace canvasfixture {

class CanvasDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

struct CanvasDoc
{
    CanvasDoc();
    ~CanvasDoc();
    TLMainDoc* main() const { return superDoc->mainDocument(); }
    TLDocCanvasNotifier* notifier() const;

    CanvasDelegate delegate;
    std::unique_ptr<TLSuperDoc> superDoc;
};

// Runs the event loop until the notifier has delivered what it holds and the canvas has done the work
// that delivery defers (the links reading their geometry).
void flush(TLDocCanvasNotifier* notifier);

// Two Sorters, "A" at (0, 0) and "B" at (400, -80), linked from A's first output to B's first input, on
// a shown canvas.
struct LinkCanvas
{
    LinkCanvas();
    ~LinkCanvas();
    // Delivers the document's notices and runs the events they cause.
    void settle();
    // The link's item on the canvas.
    TLLinkComponentGraphicsItem* item() const;
    // How many pixels of the colour the link item paints on a white image of its bounds.
    int pixelsOf(const QColor& colour) const;

    CanvasDoc d;
    mutable TLCanvas canvas;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLFeatLink* link = nullptr;
};

// Sorters on a shown canvas of a document of its own, and left-button mouse events sent to its scene as
// the view sends them (the press grabs the item under it, the moves and the release go to the grabber).
struct MouseCanvas
{
    MouseCanvas();
    ~MouseCanvas();
    TLTopLevelGraphicsItem* addSorter(const QString& name, const QPointF& at);
    TLTopLevelGraphicsItem* top(const TLObject* object) const;
    // One event at a scene point; the button went down at `down`, the last event was at `last`.
    void send(QEvent::Type type, const QPointF& at, Qt::KeyboardModifiers modifiers = {});
    int steps() const;

    CanvasDoc d;
    mutable TLCanvas canvas;
    QPointF down;
    QPointF last;
};

// How many pixels of a colour an item paints (alone, at scale 1) on a white image of its bounds.
int paintedPixels(QGraphicsItem* item, const QColor& colour);

// Writes each delivered signal as one line: "removed A B", "added A", "modified A:0x2",
// "layout", "select A:1", "scroll A", "popup 1"; names come from the label table (ids otherwise),
// identifiers within a line sorted by name.
class DeliveryRecorder : public QObject
{
    Q_OBJECT
public:
    explicit DeliveryRecorder(TLDocCanvasNotifier* notifier);
    void label(TLObjectID id, const QString& name) { labels_.insert(id, name); }
    QStringList lines;

private:
    QString names(const QList<TLObjectID>& ids) const;
    QHash<TLObjectID, QString> labels_;
};

} // namespace canvasfixture
