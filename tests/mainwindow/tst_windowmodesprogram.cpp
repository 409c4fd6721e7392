// The window modes and keys walked in the running editor, as a user takes them: the maximised canvas and
// Escape, a dock closed and brought back by Ctrl+F, F1 on the window, the start page and back.
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

class TestWindowModesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesAndKeys();
};

void TestWindowModesProgram::modesAndKeys()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
    const QJsonArray script{
        QJsonObject{{"focus", "GraphicsView_Main"}},
        QJsonObject{{"menu", "View > Maximize Canvas"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"key", "Escape"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"menu", "View > Window Layout > Navigator"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"key", "Ctrl+F"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"focus", "MainWindow"}},
        QJsonObject{{"key", "F1"}},
        QJsonObject{{"shortcut", "Ctrl+H"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"shortcut", "Ctrl+Tab"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"record", "window"}},
        QJsonObject{{"quit", 0}},
    };
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());

    // Maximised: away; Escape: back; closed: away; Ctrl+F: back; start page: away; its tab left: back.
    QList<bool> shown;
    for (const QJsonObject& record : run.recorded(QStringLiteral("Navigator")))
        shown << record.value("visible").toBool();
    QCOMPARE(shown, (QList<bool>{false, true, false, true, false, true}));

    QStringList help;
    for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl"))) {
        if (line.value("kind").toString() == QLatin1String("help"))
            help << line.value("text").toString();
    }
    QCOMPARE(help, QStringList{QStringLiteral("tl_index")});

    const QList<QJsonObject> window = run.recorded(QStringLiteral("window"));
    QCOMPARE(window.size(), 1);
    QCOMPARE(window.first().value("title").toString(), QStringLiteral("sample.zqw[*] - sample - ZYV Trellan"));
}

ZYV_TEST_MAIN(TestWindowModesProgram)
#include "tst_windowmodesprogram.moc"
