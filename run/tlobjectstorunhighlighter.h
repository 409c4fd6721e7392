// Shows on the canvas what a run command would run while the pointer rests on it: every canvas item of
// the run's objects in the visible part of the canvas gets the IncludeInRun highlight, taken off again
// when the pointer moves on. One highlighter serves one run command in one menu or on one tool button
// (its parent); at most one highlighter of the process shows at a time.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;
class TLCanvas;
class TLRunAction;

class TLObjectsToRunHighlighter : public QObject
{
    Q_OBJECT

public:
    TLObjectsToRunHighlighter(TLCanvas* canvas, TLRunAction* action, QWidget* widget);
    TLObjectsToRunHighlighter(TLCanvas* canvas, TLRunAction* action, QMenu* menu);
    ~TLObjectsToRunHighlighter() override;

    // Makes sure the widgets that carry the action have a highlighter for the canvas; refreshes a showing one.
    static void addHighlighter(TLCanvas* canvas, TLRunAction* action);
    // Deletes every highlighter of the action.
    static void removeHighlighter(TLRunAction* action);
    // The highlighter whose marks are on a canvas, or null.
    static TLObjectsToRunHighlighter* showingHighlighter() { return highlightedObject_; }

    void showHighlighting();
    void hideHighlighting();
    void updateObjectsToRun();
    TLCanvas* canvas() const { return canvas_; }
    TLRunAction* action() const { return action_; }
    const QList<unsigned long long>& highlightedIds() const { return ids_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void onHovered(QAction* hovered);

private:
    void mark(bool push);

    QPointer<TLCanvas> canvas_;
    QWidget* widget_ = nullptr;
    QMenu* menu_ = nullptr;
    TLRunAction* action_ = nullptr;
    QList<unsigned long long> ids_;
    bool pointerInMenu_ = false;

    static QPointer<TLObjectsToRunHighlighter> highlightedObject_;
};
