/*
 * Runs the editor as a separate program on a saved empty workspace, lets a script type a
 * transformer name into the canvas, and then reads the file the program saved to see which ports
 * the new transformer got. The typed name and the expected ports come from the data rows. The
 * order matters: the workspace is written first, the program runs to its end, and the file is read
 * last.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The feature types ("in:Input", "out:Passed", ...) of the transformer of that name in a saved workspace.
QStringList savedFeatureTypes(const QString& file, const QString& name)
{
    const QString text = QString::fromUtf8(zyvtest::readAll(file));
    // The name is escaped so that it matches literally. The lazy group ends at the first closing
    // tag, and the dot option lets it run over line breaks.
    const QRegularExpression node(QStringLiteral("<transformer [^>]*name=\"%1\"[^>]*>(.*?)</transformer>")
                                      .arg(QRegularExpression::escape(name)),
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = node.match(text);
    QStringList types;
    // A missing transformer gives an empty list, which fails the comparison because every row
    // expects at least an input.
    if (!found.hasMatch())
        return types;
    static const QRegularExpression featureType(QStringLiteral("<featuretype [^>]*side=\"(in|out)\" name=\"([^\"]*)\""));
    // Matches are taken in file order, so the comparison checks the order of the ports too: side
    // "in" and name "Input" become "in:Input".
    for (auto it = featureType.globalMatch(found.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        types << m.captured(1) + QLatin1Char(':') + m.captured(2);
    }
    return types;
}

} // namespace

// Transformers placed from the catalogue in the running editor have the ports of their version.
class TestInsertPortsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickAddGivesTheVersionsPorts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("featureTypes");
        QTest::newRow("Tester") << "Tester" << QStringList{"in:Input", "out:Passed", "out:Failed"};
        QTest::newRow("DuplicateFilter") << "DuplicateFilter" << QStringList{"in:Input", "out:Unique", "out:Duplicate"};
        QTest::newRow("Sampler") << "Sampler" << QStringList{"in:Input", "out:Sampled", "out:Not_Sampled"};
        QTest::newRow("Sorter") << "Sorter" << QStringList{"in:Input", "out:Output"};
    }

    void quickAddGivesTheVersionsPorts()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, featureTypes);
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("empty.zqw"));
        {
            // The block destroys the document and its saver before the editor opens the file.
            TLSuperDoc doc;
            WorkspaceSaver saver(&doc, workspace);
            QVERIFY(saver.save());
        }
        zyvtest::ScriptedRun run;
        const QJsonArray script{QJsonObject{{"focus", "GraphicsView_Main"}},
                                QJsonObject{{"type", typed}},
                                QJsonObject{{"key", "Return"}},
                                QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"menu", "File > Save"}},
                                QJsonObject{{"quit", 0}}};
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        // The whole list is compared, so the insertion must be the one undo entry, such as "Insert
        // 'Tester'".
        QCOMPARE(zyvtest::ScriptedRun::texts(run.recorded("workspace").value(0).value("undo")),
                 QStringList{QStringLiteral("Insert '%1'").arg(typed)});
        QCOMPARE(savedFeatureTypes(workspace, typed), featureTypes);
    }
};

ZYV_TEST_MAIN(TestInsertPortsProgram)
#include "tst_insertportsprogram.moc"
