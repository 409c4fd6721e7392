#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "uicore/parsabletext.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QStringList menuTexts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// The attribute names of one feature type of a saved workspace, in file order.
QStringList savedAttributes(const QString& text, const QString& featureType)
{
    const qsizetype start = text.indexOf(QStringLiteral("<featuretype id=\"8.1\" side=\"in\" name=\"%1\"").arg(featureType));
    const qsizetype end = text.indexOf(QStringLiteral("</featuretype>"), start);
    QStringList names;
    static const QRegularExpression attribute(QStringLiteral("<attribute [^>]*name=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& m : attribute.globalMatch(text.mid(start, end - start)))
        names << m.captured(1);
    return names;
}

} // namespace

// The feature-type menu in the running editor on the sample workspace: enable only one reader feature
// type and sort a writer's attributes from the canvas menu, save, and undo both.
class TestFeatureTypeMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enableOnlyAndSortThenUndo()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"press", QJsonObject{{"node", "parks"}}}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            // "Enable Onl&y Selected Feature Type" by its mnemonic.
            QJsonObject{{"key", "y"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"press", QJsonObject{{"node", "major_roads"}}}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            // "&Sort Attributes" by its mnemonic, which "&Send to Back" below it shares: the key reaches
            // the first, Return chooses it.
            QJsonObject{{"key", "S"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            // "Copy Attributes &From Feature Type...", answered with the parks reader's feature type.
            QJsonObject{{"press", QJsonObject{{"node", "major_roads"}}}, {"button", "right"}},
            QJsonObject{{"key", "F"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "File > Save"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{
            QJsonObject{{"match", "Copy Attributes"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"CHOICEMAC", ui::core::zyvParsableTextEncode("parks [GEOJSON]")}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QFile original(workspace);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QString before = QString::fromUtf8(original.readAll());
        original.close();
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> menus = run.recorded("ComponentContextMenu");
        QCOMPARE(menus.size(), 2);
        // A reader's feature type: enabling only it, no sorting.
        // A reader's feature type: its copy onto a writer before its renaming, enabling only it, no sorting.
        const QStringList reader = menuTexts(menus.at(0).value("texts"));
        QVERIFY2(reader.contains(QStringLiteral("Enable Only Selected Feature Type")), qPrintable(reader.join('|')));
        QVERIFY2(reader.indexOf(QStringLiteral("Duplicate on Writer")) >= 0
                     && reader.indexOf(QStringLiteral("Duplicate on Writer")) < reader.indexOf(QStringLiteral("Rename")),
                 qPrintable(reader.join('|')));
        QVERIFY(!reader.contains(QStringLiteral("Sort Attributes")));
        // A writer's: the attribute entries together, its dataset's parameters near the end.
        const QStringList writer = menuTexts(menus.at(1).value("texts"));
        QVERIFY(writer.contains(QStringLiteral("Enable Only Selected Feature Type")));
        const qsizetype attributes = writer.indexOf(QStringLiteral("Add Attribute..."));
        QCOMPARE(writer.mid(attributes, 5), (QStringList{"Add Attribute...", "Copy Attributes From Feature Type...",
                                                      "Copy Attributes From Transformer...", "Expose Attributes...",
                                                      "Sort Attributes"}));
        qsizetype parameters = -1;
        for (qsizetype i = 0; i < writer.size(); ++i)
            if (writer.at(i).startsWith(QStringLiteral("Edit '")))
                parameters = i;
        QVERIFY2(parameters > attributes, qPrintable(writer.join('|')));
        QVERIFY(!writer.contains(QStringLiteral("Duplicate on Writer")));

        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 4);
        QCOMPARE(menuTexts(state.at(0).value("undo")).value(0), QStringLiteral("Enable Only Selected Feature Types"));
        QCOMPARE(menuTexts(state.at(1).value("undo")).mid(0, 2),
                 (QStringList{"Sort Attributes", "Enable Only Selected Feature Types"}));
        QCOMPARE(menuTexts(state.at(2).value("undo")).value(0), QStringLiteral("Copy Attributes From Feature Type"));
        for (const QString& step : {"Copy Attributes From Feature Type", "Sort Attributes", "Enable Only Selected Feature Types"})
            QVERIFY(!menuTexts(state.at(3).value("undo")).contains(step));

        QFile saved(workspace);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QCOMPARE(savedAttributes(before, "major_roads"), (QStringList{"rank", "id", "name", "lane_km"}));
        QCOMPARE(savedAttributes(text, "major_roads"),
                 (QStringList{"id", "lane_km", "name", "rank", "park_name", "area_ha", "internal_code"}));
        // The other reader feature type was saved disabled, parks not.
        static const QRegularExpression roads(QStringLiteral("<record [^>]*name=\"roads\"[^>]*>"));
        static const QRegularExpression parks(QStringLiteral("<record [^>]*name=\"parks\"[^>]*>"));
        QVERIFY2(roads.match(text).captured(0).contains(QStringLiteral("enabled=\"0\"")), qPrintable(roads.match(text).captured(0)));
        QVERIFY(!parks.match(text).captured(0).contains(QStringLiteral("enabled=\"0\"")));
    }
};

ZYV_TEST_MAIN(TestFeatureTypeMenuProgram)
#include "tst_featuretypemenuprogram.moc"
