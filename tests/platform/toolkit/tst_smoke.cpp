/*
 * Checks that the home directory path used by the tests contains "zyvtest-".
 */
#include "zyvtest.h"

class TestSmoke : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void homeIsIsolated() { QVERIFY(QDir::homePath().contains(QStringLiteral("zyvtest-"))); }
};

ZYV_TEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
