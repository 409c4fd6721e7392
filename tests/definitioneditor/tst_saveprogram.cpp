// zyvmodrake saving what the user still edits, driven from outside: a value typed into a dock's field and
// not yet committed is written by File > Save (chosen from the menu or with its key) and by Save in the
// "Unsaved Changes" question when the window closes. And the builds its texts name read as releases.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class TestModrakeSaveProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savingTakesTheFieldBeingEdited_data();
    void savingTakesTheFieldBeingEdited();
    void buildsReadAsReleases();
};

namespace {

QString copyOfVaried(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("varied.zqxj"));
    return QFile::copy(zyvtest::dataDir() + QStringLiteral("/varied.zqxj"), path) ? path : QString();
}

QStringList keywordsOf(const QString& path)
{
    return QJsonDocument::fromJson(zyvtest::readAll(path)).object().value("info").toObject().value("keywords")
        .toVariant()
        .toStringList();
}

} // namespace

void TestModrakeSaveProgram::savingTakesTheFieldBeingEdited_data()
{
    QTest::addColumn<QJsonObject>("save");
    QTest::addColumn<QJsonArray>("answers");
    QTest::newRow("File > Save") << QJsonObject{{"menu", "File > Save"}} << QJsonArray();
    QTest::newRow("its key") << QJsonObject{{"shortcut", "Ctrl+S"}} << QJsonArray();
    QTest::newRow("Save when closing") << QJsonObject{{"menu", "File > Exit ZYV Modrake"}}
                                       << QJsonArray{QJsonObject{{"match", "Unsaved Changes"}, {"answer", "Save"}}};
}

void TestModrakeSaveProgram::savingTakesTheFieldBeingEdited()
{
    QFETCH(QJsonObject, save);
    QFETCH(QJsonArray, answers);
    QTemporaryDir dir;
    const QString path = copyOfVaried(dir);
    QVERIFY(!path.isEmpty());
    QCOMPARE(keywordsOf(path), QStringList{QStringLiteral("spike")});

    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{QJsonObject{{"cell", QJsonObject{{"table", "transformerKeywords"}, {"row", 1}, {"column", 0}}}},
                               QJsonObject{{"type", "burr"}},
                               QJsonObject{{"record", "definition"}}, save, QJsonObject{{"record", "definition"}},
                               QJsonObject{{"quit", 0}}},
                    answers));
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> states = run.recorded(QStringLiteral("definition"));
    // Typed, not committed: the edit is pending and no step holds it yet.
    QVERIFY(!states.isEmpty());
    QVERIFY(states.first().value("pending").toBool());
    QCOMPARE(states.first().value("undo").toInt(), 0);
    QCOMPARE(keywordsOf(path), (QStringList{QStringLiteral("spike"), QStringLiteral("burr")}));
    if (states.size() == 2) {
        // Saving ended the edit as a step of its own, which undoes.
        QVERIFY(!states.last().value("pending").toBool());
        QCOMPARE(states.last().value("undo").toInt(), 1);
    }
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("text").toString()));
}

// The compatibility note names the editor's release; a definition made by a newer build names that build
// by its number where no release is known for it, and a definition without a minimum build is taken to
// need the oldest build the suite knows.
void TestModrakeSaveProgram::buildsReadAsReleases()
{
    QTemporaryDir dir;
    const QString newer = dir.filePath(QStringLiteral("newer.zqxj"));
    QVERIFY(zyvtest::writeAll(newer, R"({"info": {"name": "T"}, "minimumBuild": 26271, "versions": [{"version": 1}]})"));
    const QString older = dir.filePath(QStringLiteral("older.zqxj"));
    QVERIFY(zyvtest::writeAll(older, R"({"info": {"name": "T"}, "versions": [{"version": 1, "changeLog": ["First."]}]})"));

    zyvtest::ScriptedRun opening;
    QVERIFY(opening.run(QStringLiteral("zyvmodrake"), {newer},
                        QJsonArray{QJsonObject{{"record", "compatibilityLabel"}}, QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "may not be compatible"}, {"answer", "Yes"}}}));
    QCOMPARE(opening.stepErrors(), QStringList());
    const QList<QJsonObject> note = opening.recorded(QStringLiteral("compatibilityLabel"));
    QCOMPARE(note.size(), 1);
    QCOMPARE(note.first().value("texts").toArray(),
             QJsonArray{QStringLiteral("This transformer will be compatible with 2026.0 or later release")});
    const QList<QJsonObject> asked = opening.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(asked.size(), 1);
    const QString newerText = asked.first().value("informative").toString();
    QVERIFY2(newerText.contains(QLatin1String(": 26271 (Build 26271)")), qPrintable(newerText));
    QVERIFY2(newerText.contains(QLatin1String(": 2026.0 (Build 26270)")), qPrintable(newerText));

    zyvtest::ScriptedRun saving;
    QVERIFY(saving.run(QStringLiteral("zyvmodrake"), {older},
                       QJsonArray{QJsonObject{{"cell", QJsonObject{{"table", "transformerKeywords"}, {"row", 0}, {"column", 0}}}},
                                  QJsonObject{{"type", "old"}},
                                  QJsonObject{{"menu", "File > Save"}}, QJsonObject{{"quit", 0}}},
                       QJsonArray{QJsonObject{{"match", "may not be backwards compatible"}, {"answer", "No"}}}));
    QCOMPARE(saving.stepErrors(), QStringList());
    const QList<QJsonObject> question = saving.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(question.size(), 1);
    const QString olderText = question.first().value("informative").toString();
    QVERIFY2(olderText.contains(QLatin1String(": 2025.0 (Build 25000)")), qPrintable(olderText));
    QVERIFY2(olderText.contains(QLatin1String(": 2026.0 (Build 26270)")), qPrintable(olderText));
}

ZYV_TEST_MAIN(TestModrakeSaveProgram)
#include "tst_saveprogram.moc"
