// Work the editor leaves until its canvas has drawn the first frame after start-up. What the docks
// and commands work out from the workspace the command line opened (the navigator's tree, the Run
// button's state) is no part of showing that workspace, so the window's first frame does not wait for
// it: a holder asks `defer` instead of doing such a refresh, and does it at once when nothing is held.
// The held work runs in the order it came, when the event loop next turns after that first frame; a
// holder that is asked for the result earlier works it out there and then. Only the application's
// start-up holds: everywhere else `defer` answers false.
#pragma once

#include <functional>

class QObject;
class TLGraphicsView;

class TLFirstFrameHold
{
public:
    // Holds from now on (the application, before it opens the files of its command line).
    static void begin();
    // Whether work is held now.
    static bool holding();
    // Holds `work` while holding, dropped if `context` goes first: false when nothing is held (the
    // caller does the work itself).
    static bool defer(QObject* context, std::function<void()> work);
    // Runs the held work once `view` has drawn a frame; with no view in sight (none, hidden, of no
    // size, in a minimized window), at the next turn of the event loop.
    static void releaseAfterFirstFrame(TLGraphicsView* view);
    // Stops holding and runs the held work now.
    static void release();
};
