// A compact panel that shows one connection out of a list: its two ends and the arrow between them, a
// Zoom button, a Delete button (with a canvas), previous/next buttons titled "2 of 3 Selected
// Connections" for several connections, and a context menu to scroll to either end. The panel keeps
// persistent identities, not pointers, and finds the current connection again through the canvas's
// document at every use, so a connection that went away simply shows no more.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QToolButton;
class QZYVLink;
class TLCanvas;
class TLLink;

class QZYVLinkDetails : public QWidget
{
    Q_OBJECT

public:
    // Callers pass at least one connection; the canvas may be null.
    QZYVLinkDetails(const QList<TLLink*>& links, TLCanvas* canvas, QWidget* parent);

    // The current connection, or null (no canvas, no connections, or it is gone).
    TLLink* currentLink() const;
    unsigned long long currentLinkId() const;
    int currentIndex() const { return index_; }
    int count() const { return int(links_.size()); }

    void hideDeleteZoom();
    // The connection, its two ports and their nodes: the objects whose changes redraw the panel.
    QList<unsigned long long> getUpdateOnIDs() const;
    void updatePreviewTitle();

    QZYVLink* linkView() const { return view_; }
    QGroupBox* groupBox() const { return group_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QToolButton* zoomButton() const { return zoom_; }
    QToolButton* deleteButton() const { return delete_; }

public Q_SLOTS:
    void updateLabel();
    void zoomToLink() const;
    void scrollToSourceNode() const;
    void scrollToDestNode() const;
    void next();
    void previous();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void afterMove();

    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* zoom_ = nullptr;
    QZYVLink* view_ = nullptr;
    QGroupBox* group_ = nullptr;
    QPointer<TLCanvas> canvas_;
    QList<TLObjProps::PersistentID> links_;
    int index_ = 0;
    mutable QHash<TLObjProps::PersistentID, unsigned long long> idCache_;
};
