// Waiting on the GUI thread without stopping it: the condition is tested every few milliseconds from an
// event loop of its own, so that windows repaint and timers and sockets are served meanwhile. User input
// is held back until the wait ends (no command can start inside the one that waits).
#pragma once

#include <QObject>

#include <functional>

// Waits until `done` answers true or `timeoutMs` has passed; answers the last answer of `done`. `done`
// is tested at once and then every `pollMs`.
bool QZYVWaitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 20);
