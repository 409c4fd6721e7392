#include "compare/docviewsplitters.h"

DocViewSplitters::DocViewSplitters(QSplitter* left, QSplitter* right)
{
    left_.splitter = left;
    right_.splitter = right;
}

QList<int> DocViewSplitters::defaultSizes(const QSplitter* splitter)
{
    const int width = splitter ? splitter->width() : 0;
    const int navigator = width / 4;
    return {navigator, width - navigator};
}

void DocViewSplitters::updateState(SplitterStates newState, bool left)
{
    Splitter& splitter = left ? left_ : right_;
    const SplitterStates old = splitter.state;
    splitter.state = newState;
    if (!splitter.splitter)
        return;
    if ((old == CanvasShown || old == NoCanvas) && newState == NoCanvas) {
        // Never moved yet: the navigator comes back at the width it had.
        if (old == CanvasShown && splitter.savedSizes.isEmpty())
            splitter.savedSizes = splitter.splitter->sizes();
        // The splitter keeps a child that may not collapse at its least width: the navigator may
        // while it is folded away, and only then (a user's drag never folds it).
        splitter.splitter->setCollapsible(0, true);
        splitter.splitter->setSizes({0, splitter.splitter->width()});
    }
    else if (old == NoCanvas && newState == CanvasShown) {
        if (!splitter.savedSizes.isEmpty())
            splitter.splitter->setSizes(splitter.savedSizes);
        splitter.splitter->setCollapsible(0, false);
    }
}

void DocViewSplitters::saveSizes(Splitter& from, Splitter& to)
{
    QList<int> sizes;
    if (from.state == CanvasShown && from.splitter)
        sizes = from.splitter->sizes();
    else if (to.state == CanvasShown && to.splitter)
        sizes = to.splitter->sizes();
    from.savedSizes = sizes;
    to.savedSizes = sizes;
}

void DocViewSplitters::syncSplitterSizes(Splitter& from, Splitter& to)
{
    if (!from.splitter || !to.splitter)
        return;
    if (from.state == NoCanvas || to.state == NoCanvas) {
        saveSizes(from, to);
        return;
    }
    if (from.splitter->sizes() != to.splitter->sizes()) {
        saveSizes(from, to);
        to.splitter->setSizes(from.splitter->sizes());
    }
}
