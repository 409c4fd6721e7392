#include "qzyveventwait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool QZYVWaitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs)
{
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(qMax(1, pollMs));
    bool finished = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        finished = done();
        if (finished || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished || done();
}
