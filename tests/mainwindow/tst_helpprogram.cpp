#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The help pages a run showed: topic and the page's text.
QList<QPair<QString, QString>> shownHelp(const zyvtest::ScriptedRun& run)
{
    QList<QPair<QString, QString>> shown;
    for (const QJsonObject& line : run.lines("dialogs.jsonl"))
        if (line.value("kind").toString() == QLatin1String("help"))
            shown.append({line.value("text").toString(), line.value("informative").toString()});
    return shown;
}

} // namespace

// The help the workspace editor links to, opened as a user opens it, comes from the installed help files:
// F1 on the canvas, Help > Help and Help > Keyboard Shortcuts; and the start says nothing of missing help.
class TestHelpProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorHelpOpensFromTheInstalledFiles()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QJsonArray script{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "F1"}},
                                QJsonObject{{"menu", "Help > Help"}}, QJsonObject{{"menu", "Help > Keyboard Shortcuts"}},
                                QJsonObject{{"quit", 0}}};
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QPair<QString, QString>> shown = shownHelp(run);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).first, QStringLiteral("tl_index"));
        QVERIFY2(shown.at(0).second.contains(QStringLiteral("A first workspace")), qPrintable(shown.at(0).second));
        QCOMPARE(shown.at(1).first, QStringLiteral("qt_welcome"));
        QVERIFY2(shown.at(1).second.contains(QStringLiteral("Transformer reference")), qPrintable(shown.at(1).second));
        QCOMPARE(shown.at(2).first, QStringLiteral("tl_keyboard_shortcuts"));
        for (const auto& [topic, text] : shown)
            QVERIFY2(!text.contains(QStringLiteral("No help is available")), qPrintable(topic));
        for (const QJsonObject& line : run.lines("log.jsonl"))
            QVERIFY2(!line.value("text").toString().contains(QStringLiteral("Help is not available")),
                     qPrintable(line.value("text").toString()));
    }
};

ZYV_TEST_MAIN(TestHelpProgram)
#include "tst_helpprogram.moc"
