// Keeps two tree views of one document pair in step: the two navigator trees of a document, or the
// left and right summary views. Linked, the views scroll together, open and close the same rows and
// (for summary views) show the card under the pointer in either view as hovered in both. Unlinking
// removes exactly the connections that linking made.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTreeView>

class TLItemViewSynchronizer : public QObject
{
    Q_OBJECT

public:
    TLItemViewSynchronizer(QTreeView* first, QTreeView* second, QObject* parent);
    ~TLItemViewSynchronizer() override;

    // Hover, scroll bars and expansion linked; deSyncViews unlinks all three.
    void syncViews() const;
    void deSyncViews() const;
    void syncHover(bool sync) const;
    void syncScrollBars(bool sync) const;
    void syncExpandState(bool sync) const;

    QTreeView* firstView() const { return firstView_; }
    QTreeView* secondView() const { return secondView_; }

private:
    static void drop(QList<QMetaObject::Connection>& connections);

    QPointer<QTreeView> firstView_;
    QPointer<QTreeView> secondView_;
    mutable QList<QMetaObject::Connection> hover_;
    mutable QList<QMetaObject::Connection> scroll_;
    mutable QList<QMetaObject::Connection> expansion_;
};
