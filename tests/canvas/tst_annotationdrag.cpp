#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Plays the steps into the editor on a fresh copy of annotations.zqw (the gesture workspace with a bookmark
// "Sorting" around ByLaneKilometres and roads_by_lane_km, the connection between them hidden, and a loose
// annotation "Loose note"), then saves and quits. Empty when everything played; the copy's path in *workspace.
QString playOnAnnotations(zyvtest::ScriptedRun& run, QJsonArray script, QString* workspace)
{
    *workspace = run.files.filePath(QStringLiteral("annotations.zqw"));
    if (!QFile::copy(zyvtest::dataDir() + QStringLiteral("/annotations.zqw"), *workspace))
        return QStringLiteral("the workspace could not be copied");
    QFile::setPermissions(*workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    script.append(QJsonObject{{"quit", 0}});
    const QJsonArray answers{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    if (!run.run(QStringLiteral("zyvtrellan"), {*workspace}, script, answers))
        return QStringLiteral("the editor did not end by itself: ") + QString::fromLocal8Bit(run.standardError.right(2000));
    if (run.exitCode != 0)
        return QStringLiteral("the editor ended with %1").arg(run.exitCode);
    return run.stepErrors().join(QStringLiteral("; "));
}

// The anchor the saved file gives the annotation, empty when none.
QString savedAnchor(const QString& workspace)
{
    const QString text = QString::fromUtf8(zyvtest::readAll(workspace));
    const QRegularExpressionMatch annotation = QRegularExpression(QStringLiteral("<annotation [^>]*>")).match(text);
    const QRegularExpressionMatch anchor
        = QRegularExpression(QStringLiteral(" anchor=\"([^\"]*)\"")).match(annotation.captured(0));
    return anchor.captured(1);
}

} // namespace

// A loose annotation dragged onto an object on the canvas is attached to it as one undo step, and stays
// where it was; dropped where nothing takes it (inside a bookmark below its banner, on a hidden
// connection), it is only moved. Undo detaches it again. The real editor, driven from outside.
class TestAnnotationDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void droppedAnnotationAttaches_data()
    {
        QTest::addColumn<QJsonObject>("to");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("transformer") << QJsonObject{{"node", "Rank"}} << "5";
        QTest::newRow("bookmark banner") << QJsonObject{{"node", "Sorting"}} << "9";
        QTest::newRow("feature connection")
            << QJsonObject{{"link", "LaneKilometres"}, {"output", "Output"}, {"part", "middle"}} << "7";
        QTest::newRow("inside the bookmark, off its banner and nodes")
            << QJsonObject{{"node", "Sorting"}, {"offset", QJsonArray{0, -150}}} << "";
        QTest::newRow("hidden connection")
            << QJsonObject{{"link", "ByLaneKilometres"}, {"output", "Output"}, {"part", "middle"}} << "";
    }
    void droppedAnnotationAttaches()
    {
        QFETCH(QJsonObject, to);
        QFETCH(QString, anchor);
        const QJsonArray script{
            QJsonObject{{"drag", QJsonObject{{"node", "Loose note"}}}, {"to", to}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+S"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
        };
        zyvtest::ScriptedRun run;
        QString workspace;
        const QString problem = playOnAnnotations(run, script, &workspace);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(records.size(), 2);
        const QJsonArray done = records[0].value("undo").toArray();
        QCOMPARE(done.size(), 1);
        QCOMPARE(savedAnchor(workspace), anchor);
        if (anchor.isEmpty()) {
            QCOMPARE(done[0].toString(), QStringLiteral("Move Loose note"));
        } else {
            QCOMPARE(done[0].toString(), QStringLiteral("Attach Annotation"));
            // Left where it was, pointing at its object from there.
            QVERIFY(zyvtest::readAll(workspace).contains(R"(text="Loose note" x="0" y="-300")"));
        }
        // Undo takes the one step back.
        QCOMPARE(records[1].value("undo").toArray(), QJsonArray());
    }

    // Once attached, the annotation is not attached elsewhere by dragging it again: it only moves.
    void attachedAnnotationIsNotAttachedAgain()
    {
        const QJsonArray script{
            QJsonObject{{"drag", QJsonObject{{"node", "Loose note"}}}, {"to", QJsonObject{{"node", "Rank"}}}},
            QJsonObject{{"drag", QJsonObject{{"node", "Loose note"}}}, {"to", QJsonObject{{"node", "LaneKilometres"}}}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+S"}},
        };
        zyvtest::ScriptedRun run;
        QString workspace;
        const QString problem = playOnAnnotations(run, script, &workspace);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value("undo").toArray(), (QJsonArray{"Move Loose note", "Attach Annotation"}));
        QCOMPARE(savedAnchor(workspace), QStringLiteral("5"));
    }
};

ZYV_TEST_MAIN(TestAnnotationDrag)
#include "tst_annotationdrag.moc"
