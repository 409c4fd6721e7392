#include "navigator/qzyvbookmarknavigator.h"

#include "canvas/tlcanvas.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"

#include <QSignalBlocker>

QZYVBookmarkNavigator::QZYVBookmarkNavigator(TLSuperDocView* view, QWidget* parent) : QComboBox(parent), view_(view)
{
    setObjectName(QStringLiteral("BookmarkNavigator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(12);
    setToolTip(tr("Bookmark Navigation"));
    if (view_)
        connect(view_, &TLSuperDocView::currentCanvasChanged, this, &QZYVBookmarkNavigator::refresh);
    connect(this, &QComboBox::activated, this, &QZYVBookmarkNavigator::goToEntry);
    refresh();
}

void QZYVBookmarkNavigator::refresh()
{
    const QSignalBlocker blocker(this);
    clear();
    addItem(tr("Go to Bookmark..."));
    const TLCanvas* canvas = view_ ? view_->currentCanvas() : nullptr;
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (doc) {
        for (const TLBookmarkNode* bookmark : doc->orderedBookmarkNodes())
            addItem(bookmark->name(), QVariant::fromValue<qulonglong>(bookmark->id()));
    }
    setCurrentIndex(0);
    setEnabled(canvas != nullptr);
}

void QZYVBookmarkNavigator::goToEntry(int index)
{
    TLCanvas* canvas = view_ ? view_->currentCanvas() : nullptr;
    const QVariant id = itemData(index);
    if (canvas && index > 0 && id.isValid()) {
        const auto objectId = id.value<qulonglong>();
        if (canvas->document() && canvas->document()->objectWithID(objectId)) {
            canvas->zoomToObject(objectId, 100);
            canvas->selectObjects({objectId});
        }
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(0);
}

void QZYVBookmarkNavigator::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

#include "moc_qzyvbookmarknavigator.cpp"
