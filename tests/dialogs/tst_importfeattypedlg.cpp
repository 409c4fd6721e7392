#include "zyvtest.h"

#include "dialogs/qzyvimportfeattypedlg.h"
#include "widgets/qzyvinteraction.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

// The "Select Feature Types" dialog: what starts ticked, new and existing marks, the writers line, and
// what it answers.
class TestImportFeatTypeDlg : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }

    void marks_data()
    {
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("writersSelectable");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("newOnes");
        QTest::newRow("new dataset: ticked are new") << QStringList{"b"} << true << QStringList{"b"} << QStringList{"b"};
        QTest::newRow("update: ticked exist") << QStringList{"b"} << false << QStringList{"b"} << QStringList{"a", "c"};
        QTest::newRow("unknown marked name marks nothing") << QStringList{"zz"} << true << QStringList{} << QStringList{};
    }
    void marks()
    {
        QFETCH(QStringList, marked);
        QFETCH(bool, writersSelectable);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, newOnes);
        QZYVImportFeatTypeDlg dialog({"a", "b", "c"}, {}, {}, QStringLiteral("CSV"), marked, writersSelectable, nullptr);
        QCOMPARE(dialog.GetSelectedFeatTypes(), QList<QString>(ticked));
        QStringList gotNew;
        for (int i = 0; i < dialog.selectionList()->count(); ++i)
            if (dialog.selectionList()->item(i)->data(Qt::UserRole).toBool())
                gotNew << dialog.selectionList()->item(i)->text();
        QCOMPARE(gotNew, newOnes);
    }

    // Without writers, or with writers that may not be chosen (an update): no Writers group, no writer
    // answers; the title without a format term.
    void withoutWriters_data()
    {
        QTest::addColumn<QStringList>("writers");
        QTest::addColumn<bool>("writersSelectable");
        QTest::newRow("none passed") << QStringList{} << true;
        QTest::newRow("passed to an update") << QStringList{"CSV_1"} << false;
    }
    void withoutWriters()
    {
        QFETCH(QStringList, writers);
        QFETCH(bool, writersSelectable);
        QZYVImportFeatTypeDlg dialog({"a"}, writers, writers, QStringLiteral("CSV"), {"a"}, writersSelectable, nullptr);
        QVERIFY(!dialog.writersLine());
        QCOMPARE(dialog.findChildren<QGroupBox*>().size(), 1); // the list's own, no "Writers"
        QVERIFY(dialog.GetSelectedWriterDescriptions().isEmpty());
        QVERIFY(dialog.GetSelectedWriters().isEmpty());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Feature Types"));
    }

    // Writers chosen by description map back to keywords; an unknown description gives none; a scripted
    // answer ticks names, chooses writers and sorting; OK with nothing ticked is an empty selection.
    void scriptedAnswers()
    {
        QZYVImportFeatTypeDlg dialog({"Road10", "Road2", "Road1"}, {"CSV_1", "CSV_2"}, {"out one", "out two"},
                                     QStringLiteral("CSV"), {"Road10", "Road2", "Road1"}, true, nullptr);
        QVERIFY(dialog.writersLine());
        QCOMPARE(dialog.writersLine()->placeholderText(), QStringLiteral("No writers selected."));
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Select Feature Types");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("Road2"), QStringLiteral("No")},
                         {QStringLiteral("sorted"), QStringLiteral("Yes")},
                         {QStringLiteral("writers"), QStringLiteral("\"out two\" nobody")}};
        QZYVInteraction::pushAnswer(answer);
        QVERIFY(dialog.exec());
        QCOMPARE(dialog.GetSelectedFeatTypes(), (QList<QString>{"Road1", "Road10"}));
        QVERIFY(dialog.sorted());
        QCOMPARE(dialog.GetSelectedWriterDescriptions(), (QList<QString>{"out two", "nobody"}));
        QCOMPARE(dialog.GetSelectedWriters(), QList<QString>{"CSV_2"});

        QZYVImportFeatTypeDlg none({"a"}, {}, {}, QString(), {}, true, nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("Select Feature Types"), QStringLiteral("Ok"));
        QVERIFY(none.exec());
        QVERIFY(none.GetSelectedFeatTypes().isEmpty());
    }
};

ZYV_TEST_MAIN(TestImportFeatTypeDlg)
#include "tst_importfeattypedlg.moc"
