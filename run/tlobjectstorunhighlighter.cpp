/*
 * Marks a run command's objects by pushing a highlight on their canvas items and popping it later.
 * Filtered widget events and a menu's hovered signal lead to showHighlighting or hideHighlighting,
 * and both work through mark. ids_ keeps the list taken at show time, so the pops go to the ids
 * that were pushed even when the run's objects change meanwhile. The static highlightedObject_
 * tells whose marks are up, and showing one highlighter hides another first.
 */
#include "run/tlobjectstorunhighlighter.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "run/tlrunaction.h"
#include "wsmodel/tlobject.h"

#include <QEvent>
#include <QMenu>
#include <QToolButton>

QPointer<TLObjectsToRunHighlighter> TLObjectsToRunHighlighter::highlightedObject_;

// The widget is also the parent, so the highlighter is deleted with it and widget_ does not
// outlive its target.
TLObjectsToRunHighlighter::TLObjectsToRunHighlighter(TLCanvas* canvas, TLRunAction* action, QWidget* widget)
    : QObject(widget), canvas_(canvas), widget_(widget), action_(action)
{
    if (widget_)
        widget_->installEventFilter(this);
}

// The cast picks the other constructor; without it this one would delegate to itself.
TLObjectsToRunHighlighter::TLObjectsToRunHighlighter(TLCanvas* canvas, TLRunAction* action, QMenu* menu)
    : TLObjectsToRunHighlighter(canvas, action, static_cast<QWidget*>(menu))
{
    menu_ = menu;
    if (menu_)
        connect(menu_, &QMenu::hovered, this, &TLObjectsToRunHighlighter::onHovered);
}

TLObjectsToRunHighlighter::~TLObjectsToRunHighlighter()
{
    // Takes the marks off while ids_ still tells which items carry them.
    hideHighlighting();
}

void TLObjectsToRunHighlighter::mark(bool push)
{
    TLCanvasSceneController* controller = canvas_ ? canvas_->sceneController() : nullptr;
    if (!controller)
        return;
    for (unsigned long long id : std::as_const(ids_)) {
        TLGraphicsItem* item = controller->graphicsItemForID(id);
        if (!item)
            continue;
        // An item that cannot be selected passes the highlight on to its top-level item.
        if (!(item->flags() & QGraphicsItem::ItemIsSelectable))
            item = item->topLevelCanvasItem();
        if (auto* top = qobject_cast<TLTopLevelGraphicsItem*>(item)) {
            if (push)
                top->pushHighlight(TLObjProps::IncludeInRun);
            else
                top->popHighlight();
        } else if (auto* component = qobject_cast<TLComponentGraphicsItem*>(item)) {
            if (push)
                component->pushHighlight(TLObjProps::IncludeInRun);
            else
                component->popHighlight();
        }
    }
}

void TLObjectsToRunHighlighter::showHighlighting()
{
    // A second push would need a second pop, so a highlighter already showing stays as it is.
    if (highlightedObject_ == this || !canvas_)
        return;
    if (highlightedObject_)
        highlightedObject_->hideHighlighting();
    ids_.clear();
    if (action_)
        for (TLObject* object : action_->visibleObjectsToRun())
            ids_.append(object->id());
    mark(true);
    highlightedObject_ = this;
}

void TLObjectsToRunHighlighter::hideHighlighting()
{
    if (highlightedObject_ != this || !canvas_)
        return;
    mark(false);
    highlightedObject_ = nullptr;
}

void TLObjectsToRunHighlighter::updateObjectsToRun()
{
    // Hiding first pops the old ids and lets showHighlighting, which returns early while showing,
    // take the new list.
    if (action_ && action_->isEnabled() && highlightedObject_ == this) {
        hideHighlighting();
        showHighlighting();
    }
}

bool TLObjectsToRunHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_) {
        // Entering a menu does not yet tell which command is meant, so it just sets the flag that
        // onHovered checks. Hide is watched too, for a menu that closes under the pointer.
        if (menu_) {
            if (event->type() == QEvent::Enter)
                pointerInMenu_ = true;
            else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
                hideHighlighting();
                pointerInMenu_ = false;
            }
        } else {
            if (event->type() == QEvent::Enter)
                showHighlighting();
            else if (event->type() == QEvent::Leave)
                hideHighlighting();
            else if (event->type() == QEvent::EnabledChange && !widget_->isEnabled())
                hideHighlighting();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TLObjectsToRunHighlighter::onHovered(QAction* hovered)
{
    // QMenu also emits hovered for keyboard navigation; that changes nothing while the pointer is
    // outside the menu.
    if (!pointerInMenu_)
        return;
    if (hovered == action_)
        showHighlighting();
    else
        hideHighlighting();
}

void TLObjectsToRunHighlighter::addHighlighter(TLCanvas* canvas, TLRunAction* action)
{
    if (!action)
        return;
    for (QObject* object : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        bool found = false;
        for (TLObjectsToRunHighlighter* h : widget->findChildren<TLObjectsToRunHighlighter*>()) {
            if (h->action_ != action)
                continue;
            // A highlighter for another canvas is dropped and a new one made below; findChildren
            // returned a separate list, so deleting here does not disturb the loop.
            if (h->canvas() != canvas) {
                delete h;
                continue;
            }
            found = true;
            if (action->isEnabled() && highlightedObject_ == h) {
                h->hideHighlighting();
                h->showHighlighting();
            }
        }
        if (found)
            continue;
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            new TLObjectsToRunHighlighter(canvas, action, static_cast<QWidget*>(button));
            continue;
        }
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            new TLObjectsToRunHighlighter(canvas, action, menu);
            return;
        }
    }
}

// action_ is a plain pointer and the parent is the widget, so call this before deleting an action
// whose widget lives on. The destructor takes off marks still showing.
void TLObjectsToRunHighlighter::removeHighlighter(TLRunAction* action)
{
    if (!action)
        return;
    for (QObject* object : action->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(object))
            for (TLObjectsToRunHighlighter* h : widget->findChildren<TLObjectsToRunHighlighter*>())
                if (h->action_ == action)
                    delete h;
}

#include "moc_tlobjectstorunhighlighter.cpp"
