/*
 * Disables feature types of a reader and checks when the reader itself is disabled along with
 * them. The decision is split in two: TLEnableDisableQuestions asks the user and tells the
 * operation the outcome, and the operation then runs without showing anything. Questions must
 * therefore come before execute, and redo repeats the decision already made. Message boxes are
 * answered from a queue of scripted answers in QZYVInteraction, which also records what was shown.
 */
#include "zyvtest.h"

#include "document/tlenabledisablequestions.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

namespace {

// A reader "CSV_1" with three feature types; with `dependant`, a writer feature type that takes its
// schema from the reader.
struct DatasetScene
{
    // Must stay the first member: members are initialised in the order of declaration, and the
    // next one takes its value from this document.
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    QList<TLRecordNode*> types;
    explicit DatasetScene(bool dependant)
    {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/a.csv"), QStringLiteral("CSV_1"));
        // Gives t0, t1 and t2, placed one above the other. The tests refer to them by index.
        for (int i = 0; i < 3; ++i)
            types << main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("t%1").arg(i), QPointF(0, i * -60));
        if (dependant) {
            main->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/out/b.json"), QStringLiteral("GEOJSON_1"));
            // Naming the reader's keyword as schema source is what makes another feature type
            // depend on the reader, and this changes the question that is asked.
            main->addFeatureType(QStringLiteral("GEOJSON_1"), QStringLiteral("w"), QPointF(600, 0))
                ->setSchemaSources({QStringLiteral("CSV_1")});
        }
    }
    // The ids of the first n feature types, where n may be at most 3.
    QList<unsigned long long> ids(int n) const
    {
        QList<unsigned long long> result;
        for (int i = 0; i < n; ++i)
            result << types[i]->id();
        return result;
    }
};

} // namespace

class TestEnableDisableObjectOperation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void datasetFollowsItsFeatureTypes_data();
    void datasetFollowsItsFeatureTypes();
    void skippedBoxIsNotShownAgain();
    void builderDecidesWithoutQuestions();
};

// Qt Test runs this before each test function and each data row. It drops recorded boxes and
// left-over answers, and also the remembered choice to skip the box; otherwise that choice would
// keep later tests from seeing it.
void TestEnableDisableObjectOperation::init()
{
    QZYVInteraction::clear();
    ui::core::SettingsManager::instance()->remove(
        QZYVMessageBox::rememberSettingsKey(TLEnableDisableObjectOperation::kSkipDisablingDatasetKey));
}

void TestEnableDisableObjectOperation::datasetFollowsItsFeatureTypes_data()
{
    // Only disabling all three reaches the reader. The answer column is filled only where there is
    // a real choice; the plain box is simply confirmed with Ok.
    QTest::addColumn<int>("disabled"); // how many of the three feature types the step disables
    QTest::addColumn<bool>("dependant");
    QTest::addColumn<QString>("answer"); // to the question, when one is asked
    QTest::addColumn<QString>("shown"); // the kind of box shown, if any
    QTest::addColumn<bool>("readerEnabled");
    QTest::newRow("one of three: only that feature type") << 1 << false << QString() << QString() << true;
    QTest::newRow("the last one: the box, and the reader is disabled")
        << 3 << false << QString() << "messagebox" << false;
    QTest::newRow("schema source, No: the reader stays enabled") << 3 << true << "No" << "messagebox" << true;
    QTest::newRow("schema source, Yes: the reader is disabled") << 3 << true << "Yes" << "messagebox" << false;
}

void TestEnableDisableObjectOperation::datasetFollowsItsFeatureTypes()
{
    QFETCH(int, disabled);
    QFETCH(bool, dependant);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(bool, readerEnabled);
    DatasetScene s(dependant);
    // The answer has to be queued before the box appears, and its text must match the box: one
    // wording for a reader used as schema source, another for the plain notice.
    if (!answer.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("is used as schema source"), answer);
    else if (!shown.isEmpty())
        QZYVInteraction::pushAnswer(QZYVScriptedAnswer{QStringLiteral("will be disabled"), QStringLiteral("Ok")});
    auto* op = new TLEnableDisableObjectOperation(s.main, s.ids(disabled), false);
    TLEnableDisableQuestions::ask(*op);
    op->execute(false);
    // The first ones, up to the number given, are disabled and the rest stay untouched: with 1, t0
    // is off while t1 and t2 are on.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(s.types[i]->isEnabled(), i >= disabled);
    QCOMPARE(s.main->datasetEnabled(QStringLiteral("CSV_1")), readerEnabled);
    // Kept as a copy, so the number of boxes can be compared again after the redo.
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        QCOMPARE(records.first().title, QStringLiteral("Disabling Reader"));
        QVERIFY(records.first().scripted);
        if (dependant)
            QCOMPARE(records.first().text, QStringLiteral("Reader \"%1\" is used as schema source")
                                               .arg(s.main->keywordDescription(QStringLiteral("CSV_1"), true, -1)));
    }
    QVERIFY(QZYVInteraction::unexpected().isEmpty());
    s.sd.operationStack().undoLast();
    for (TLRecordNode* r : s.types)
        QVERIFY(r->isEnabled());
    // Undo must bring back the reader as well as its feature types, whatever had been answered.
    QVERIFY(s.main->datasetEnabled(QStringLiteral("CSV_1")));
    // Redo does what was decided, without asking again.
    s.sd.operationStack().redoLast();
    QCOMPARE(s.main->datasetEnabled(QStringLiteral("CSV_1")), readerEnabled);
    QCOMPARE(QZYVInteraction::records().size(), records.size());
}

// A user's Disable: the questions first, then the step.
static void disable(DatasetScene& s, int count)
{
    auto* op = new TLEnableDisableObjectOperation(s.main, s.ids(count), false);
    TLEnableDisableQuestions::ask(*op);
    op->execute(false);
}

void TestEnableDisableObjectOperation::skippedBoxIsNotShownAgain()
{
    DatasetScene s(false);
    QZYVScriptedAnswer skip{QStringLiteral("will be disabled"), QStringLiteral("Ok")};
    // Confirms the box with its check box ticked, which stores the choice for the next time.
    skip.checked = true;
    QZYVInteraction::pushAnswer(skip);
    disable(s, 3);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::records().first().checkBoxText, QStringLiteral("Skip this message in the future"));
    (new TLEnableDisableObjectOperation(s.main, s.ids(3), true))->execute(false);
    // Enabling the feature types has enabled the reader too, so the second round starts from the
    // same state as the first.
    QVERIFY(s.main->datasetEnabled(QStringLiteral("CSV_1")));
    disable(s, 3);
    QVERIFY(!s.main->datasetEnabled(QStringLiteral("CSV_1")));
    // The count is still 1: the second round disabled the reader without showing a box.
    QCOMPARE(QZYVInteraction::records().size(), 1);
}

// The step asks nothing: it names the reader whose last feature types it disables before it runs, and
// keeps the reader enabled only when its builder said so. Feature types enabled by a step before it
// leave the reader enabled, so it names none.
void TestEnableDisableObjectOperation::builderDecidesWithoutQuestions()
{
    DatasetScene s(true);
    auto* quiet = new TLEnableDisableObjectOperation(s.main, s.ids(3), false);
    // The list is available before execute, which lets the questions be asked in advance.
    QCOMPARE(quiet->datasetsDisabled(), QList<QString>{QStringLiteral("CSV_1")});
    quiet->execute(false);
    QVERIFY(QZYVInteraction::records().isEmpty());
    QVERIFY(!s.main->datasetEnabled(QStringLiteral("CSV_1")));
    // Goes back to the starting state, so the next operation again finds all feature types and the
    // reader enabled.
    s.sd.operationStack().undoLast();

    auto* kept = new TLEnableDisableObjectOperation(s.main, s.ids(3), false);
    kept->keepDatasetEnabled(QStringLiteral("CSV_1"));
    kept->execute(false);
    QVERIFY(QZYVInteraction::records().isEmpty());
    QVERIFY(s.main->datasetEnabled(QStringLiteral("CSV_1")));
    // Keeping the reader enabled does not spare its feature types; they are disabled as requested.
    QVERIFY(!s.types[0]->isEnabled());
    s.sd.operationStack().undoLast();

    // With t2 already off, disabling t0 and t1 would leave the reader without an enabled feature
    // type, so the reader is named.
    s.types[2]->setEnabled(false);
    auto* partly = new TLEnableDisableObjectOperation(s.main, s.ids(2), false);
    QCOMPARE(partly->datasetsDisabled(), QList<QString>{QStringLiteral("CSV_1")});
    // Once t2 is assumed to be enabled by then, one feature type remains and the reader is no
    // longer named.
    partly->assumeEnabled({s.types[2]->id()});
    QVERIFY(partly->datasetsDisabled().isEmpty());
    // This operation was never executed, so the test deletes it itself.
    delete partly;
}

ZYV_TEST_MAIN(TestEnableDisableObjectOperation)
#include "tst_enabledisableobjectoperation.moc"
