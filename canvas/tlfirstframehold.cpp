#include "canvas/tlfirstframehold.h"

#include "canvas/tlgraphicsview.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace {

struct HeldWork
{
    QPointer<QObject> context;
    std::function<void()> work;
};

bool held = false;
std::vector<HeldWork>& heldWork()
{
    static std::vector<HeldWork> work;
    return work;
}

} // namespace

void TLFirstFrameHold::begin()
{
    held = true;
}

bool TLFirstFrameHold::holding()
{
    return held;
}

bool TLFirstFrameHold::defer(QObject* context, std::function<void()> work)
{
    if (!held)
        return false;
    heldWork().push_back({context, std::move(work)});
    return true;
}

void TLFirstFrameHold::releaseAfterFirstFrame(TLGraphicsView* view)
{
    if (!held)
        return;
    QObject* context = view ? static_cast<QObject*>(view) : QCoreApplication::instance();
    // Only a view in sight, with room to draw in, draws a frame.
    const bool drawing = view && view->isVisible() && !view->viewport()->size().isEmpty() && !view->window()->isMinimized();
    if (drawing) {
        QObject::connect(view, &TLGraphicsView::painted, context, &TLFirstFrameHold::release,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        // A view closed before it drew holds nothing back.
        QObject::connect(view, &QObject::destroyed, QCoreApplication::instance(), &TLFirstFrameHold::release,
                         Qt::QueuedConnection);
    } else
        QTimer::singleShot(0, context, &TLFirstFrameHold::release);
}

void TLFirstFrameHold::release()
{
    if (!held)
        return;
    held = false;
    // Work that comes while the held work runs is done at once by its caller.
    std::vector<HeldWork> work;
    work.swap(heldWork());
    for (HeldWork& each : work)
        if (each.context)
            each.work();
}
