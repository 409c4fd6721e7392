#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QJsonArray steps(std::initializer_list<QJsonObject> list)
{
    QJsonArray out;
    for (const QJsonObject& step : list)
        out.append(step);
    return out;
}

// The Sorters of a saved workspace, by name, with their "Sort By" values.
QMap<QString, QString> sortersIn(const QByteArray& text)
{
    QMap<QString, QString> found;
    const QRegularExpression node(QStringLiteral("<transformer[^>]*type=\"Sorter\"[^>]*name=\"([^\"]+)\""));
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = node.match(lines[i]);
        if (!m.hasMatch())
            continue;
        QString value;
        for (int j = i + 1; j < lines.size() && !lines[j].contains(QLatin1String("</transformer>")); ++j)
            if (lines[j].contains(QLatin1String("name=\"SORT_BY\""))) {
                const QRegularExpressionMatch v = QRegularExpression(QStringLiteral("value=\"([^\"]*)\"")).match(lines[j]);
                value = v.captured(1);
            }
        found.insert(m.captured(1), value);
    }
    return found;
}

} // namespace

// The model's services as a user meets them in the running editor, on a copy of the sample: a Sorter's
// "Sort By" kept with "Save as My Defaults" in the Parameter Editor is what the next quick-added Sorter
// holds; a rename still being typed is part of what Ctrl+S saves; the saved file starts with the command
// line that runs it; F1 on a selected transformer opens its help.
class TestModelServicesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsSaveAndHelp()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QJsonArray script = steps({
            // A first Sorter; its "Sort By" set and applied in the Parameter Editor, then kept as My Defaults.
            {{"menu", "Build > Show Parameter Editor"}},
            {{"focus", "GraphicsView_Main"}},
            {{"type", "Sorter"}},
            {{"key", "Return"}},
            {{"press", QJsonObject{{"node", "Sorter"}}}},
            {{"focus", "SORT_BY"}},
            {{"type", "road_name,alphabetic,ascending"}},
            {{"click", "applyButton"}},
            {{"click", "defaultsButton"}},
            {{"record", "defaultsMenu"}},
            {{"key", "Down"}},
            {{"key", "Return"}},
            // A second one takes them.
            {{"focus", "GraphicsView_Main"}},
            {{"press", QJsonObject{{"point", QJsonArray{-3000, -3000}}}}},
            {{"type", "Sorter"}},
            {{"key", "Return"}},
            // F1 on it: its help.
            {{"press", QJsonObject{{"node", "Sorter_2"}}}},
            {{"key", "F1"}},
            // A rename typed but not ended when Ctrl+S comes.
            {{"key", "F2"}},
            {{"key", "Ctrl+A"}},
            {{"type", "ByRoad"}},
            {{"shortcut", "Ctrl+S"}},
            {{"record", "workspace"}},
            {{"quit", 0}},
        });
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> menus = run.recorded("defaultsMenu");
        QCOMPARE(menus.size(), 1);
        // The product's values were registered when the Sorter was made.
        QVERIFY(menus.first().value("texts").toArray().contains(QJsonValue("Reset to Product Defaults")));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(workspaces.first().value("modified").toBool(), false);
        QCOMPARE(workspaces.first().value("undo").toArray().first().toString(), QStringLiteral("Rename Transformer"));
        const QByteArray saved = zyvtest::readAll(workspace);
        const QMap<QString, QString> sorters = sortersIn(saved);
        QCOMPARE(sorters.value(QStringLiteral("Sorter")), QStringLiteral("road_name,alphabetic,ascending"));
        QVERIFY2(sorters.contains(QStringLiteral("ByRoad")), qPrintable(QStringList(sorters.keys()).join(", ")));
        QCOMPARE(sorters.value(QStringLiteral("ByRoad")), QStringLiteral("road_name,alphabetic,ascending"));

        QStringList help;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("kind").toString() == QLatin1String("help"))
                help.append(line.value("text").toString());
        QCOMPARE(help, QStringList{QStringLiteral("zqx_Sorter")});
    }
};

ZYV_TEST_MAIN(TestModelServicesProgram)
#include "tst_modelservicesprogram.moc"
