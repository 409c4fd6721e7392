#include "zyvtest.h"

#include "toolkit/filehandles.h"

#include <climits>

#include <sys/resource.h>

class TestFileHandles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The limit is the process's soft limit unless one is set; setting 0 (or less) gives it back.
    void limitOfTheProcessOrTheSetOne()
    {
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        const int system = limit.rlim_cur == RLIM_INFINITY ? 0 : int(qMin<rlim_t>(limit.rlim_cur, INT_MAX));
        QCOMPARE(VXG_getMaxFileHandles(), system);
        VXG_setMaxFileHandles(256);
        QCOMPARE(VXG_getMaxFileHandles(), 256);
        VXG_setMaxFileHandles(-5);
        QCOMPARE(VXG_getMaxFileHandles(), system);
    }
};

ZYV_TEST_MAIN(TestFileHandles)
#include "tst_filehandles.moc"
