/*
 * Checks that ZYV_NOT_BUILT reports a place once however often it is reached, both in the list
 * from notBuiltReports() and as a message from the log manager.
 */
#include "zyvtest.h"

#include "log/qzyvlogmanager.h"
#include "log/zyvnotbuilt.h"
#include "uicore/loglevel.h"

#include <QSignalSpy>

class TestNotBuilt : public QObject
{
    Q_OBJECT

private slots:
    void logsOncePerPlace();
};

namespace {
// Keeps the macro in one spot, so the three calls below reach the same place and may add only one
// report.
int answerNotBuiltYet(const char* what)
{
    ZYV_NOT_BUILT("the answer");
    Q_UNUSED(what);
    return -1;
}
} // namespace

void TestNotBuilt::logsOncePerPlace()
{
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(answerNotBuiltYet("x"), -1);
    ZYV_NOT_BUILT("another place");
    // Messages still waiting have to be emitted before the spy is read.
    QZYVLogManager::instance()->flush();

    QCOMPARE(zyv::notBuiltReports(), (QStringList{"the answer", "another place"}));
    QStringList texts;
    for (const QList<QVariant>& args : logged) {
        const auto message = args.at(0).value<QZYVLogMessage>();
        texts << message.text;
        // A note for developers: below the level of anything the user is warned of.
        QCOMPARE(message.level, int(ui::core::LogLevel::kDetail));
    }
    QCOMPARE(texts, (QStringList{"Not built yet: the answer", "Not built yet: another place"}));
}

ZYV_TEST_MAIN(TestNotBuilt)
#include "tst_notbuilt.moc"
