/*
 * Runs the commands that add a feature type to a writer and move feature types between writers,
 * with scripted dialog answers. A test adds its writers to the main document, refreshes the
 * command through refreshedCommand, queues an answer and triggers. It then reads the result from
 * the document's record nodes by writer keyword and from the undo stack. The numbering test calls
 * the add action's static functions directly, without a dialog. Setup goes straight to the
 * document and leaves no undo step, so the step counts belong to the commands.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "actions/tlwritersaddfeaturetypeaction.h"
#include "actions/tlwritersmovefeaturetypesaction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/dynamicschemainfo.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>

namespace {

// Gives the names of the feature types that belong to one writer keyword. They are sorted, so
// expected lists must be written in alphabetical order and say nothing about the order in the
// document.
QStringList wftNames(const TLMainDoc* doc, const QString& keyword)
{
    QStringList names;
    for (const TLRecordNode* node : doc->recordNodeMgr()->getList(keyword))
        names << node->name();
    names.sort();
    return names;
}

} // namespace

// Writers > Add Writer Feature Type and Move Feature Types: where the new feature type goes, how it is
// set up, the one step each makes and what a cancelled or empty answer leaves.
class TestWriterFeatureTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test and data row. Answers and records are static, so one
    // left by an earlier row could otherwise be taken by the next dialog.
    void init() { QZYVInteraction::clear(); }

    void addGoesToTheLastWriterThatTakesOne_data()
    {
        QTest::addColumn<QString>("lastFormat");
        QTest::addColumn<QString>("expected"); // the writer that gets the feature type
        QTest::newRow("the last of two writers") << "CSV" << "W_2";
        // A format the catalogue does not know gives no feature-type name: the writer before it is tried.
        QTest::newRow("fallback to the one before") << "NO_SUCH_FORMAT" << "W_1";
    }
    void addGoesToTheLastWriterThatTakesOne()
    {
        QFETCH(QString, lastFormat);
        QFETCH(QString, expected);
        EditorFixture e;
        QVERIFY(e.ok);
        TLMainDoc* doc = e.doc().mainDocument();
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/one.csv"), QStringLiteral("W_1"));
        doc->addWriter(lastFormat, QStringLiteral("/d/two.out"), QStringLiteral("W_2"));
        // The start page is brought up on purpose, so that the later check can tell whether the
        // command itself switched to the canvas.
        e.window()->superView()->showStartTab(true);
        zyvtest::drainEvents();
        QAction* add = refreshedCommand(e, QStringLiteral("WritersAddFeatureType"));
        QVERIFY(add && add->isEnabled());
        QCOMPARE(add->text(), QStringLiteral("Add Writer &Feature Type..."));

        // The answer is queued before the trigger because the command opens the dialog and reads
        // the reply while it runs.
        QZYVInteraction::pushAnswer(QStringLiteral("Feature Type"), QStringLiteral("Ok"));
        add->trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // The main canvas comes forward for the dialog.
        QVERIFY(!e.window()->superView()->isStartPageActive());
        // The list must equal this one name, so exactly one feature type was added to the expected
        // writer. That also makes the call to first() below valid.
        QCOMPARE(wftNames(doc, expected), QStringList{QStringLiteral("output")});
        const TLRecordNode* node = doc->recordNodeMgr()->getList(expected).first();
        QVERIFY(!node->isSourceNode());
        QCOMPARE(node->attributeDefinition(), 0);
        // One step; undo takes the feature type away, redo brings it back.
        QCOMPARE(e.doc().operationStack().count(), 1);
        QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Add Writer Feature Type"));
        e.doc().operationStack().undo();
        // The count covers the whole document, so undo must leave no record node under either
        // writer.
        QCOMPARE(doc->recordNodeMgr()->getCount(), 0);
        e.doc().operationStack().redo();
        QCOMPARE(wftNames(doc, expected), QStringList{QStringLiteral("output")});
    }

    void cancelTakesTheFeatureTypeAwayWithoutAStep()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        TLMainDoc* doc = e.doc().mainDocument();
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/one.csv"), QStringLiteral("W_1"));
        QZYVInteraction::pushAnswer(QStringLiteral("Feature Type"), QStringLiteral("Cancel"));
        refreshedCommand(e, QStringLiteral("WritersAddFeatureType"))->trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        // Proves that the dialog really came up. Without this check the two zeros below would also
        // hold for a command that did nothing.
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Feature Type"));
        // The feature type must be gone without an undo, and the empty stack shows that neither
        // adding nor removing it was recorded.
        QCOMPARE(doc->recordNodeMgr()->getCount(), 0);
        QCOMPARE(e.doc().operationStack().count(), 0);
    }

    void noWriterNoCommand()
    {
        // A fresh document has no writers, so there is neither a place to add a feature type nor
        // one to move from.
        EditorFixture e;
        QVERIFY(e.ok);
        QVERIFY(!refreshedCommand(e, QStringLiteral("WritersAddFeatureType"))->isEnabled());
        QVERIFY(!refreshedCommand(e, QStringLiteral("WritersMoveFeatureTypes"))->isEnabled());
    }

    void dynamicNeighboursNumberTheNewOne_data()
    {
        QTest::addColumn<QList<int>>("orders"); // the writer's dynamic feature types' numbers
        QTest::addColumn<int>("expected");
        // The new number is the highest one plus 1, here 4 + 1 = 5. The gap at 2 and 3 is not
        // filled.
        QTest::newRow("0, 1 and 4") << QList<int>{0, 1, 4} << 5;
        QTest::newRow("one at 0") << QList<int>{0} << 1;
        // With no dynamic neighbour the number set beforehand, 7, has to survive.
        QTest::newRow("none: unchanged") << QList<int>{} << 7;
    }
    void dynamicNeighboursNumberTheNewOne()
    {
        QFETCH(QList<int>, orders);
        QFETCH(int, expected);
        EditorFixture e;
        QVERIFY(e.ok);
        TLMainDoc* doc = e.doc().mainDocument();
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/one.csv"), QStringLiteral("W_1"));
        // Gives the writer one dynamic feature type per number in the row. Both the dynamic flag
        // and the number are set, as the static one below shows that a number alone is not enough.
        for (int i = 0; i < orders.size(); ++i) {
            TLRecordNode* other = doc->addFeatureType(QStringLiteral("W_1"), QStringLiteral("dyn%1").arg(i));
            other->setDynamicSchemaEnabled(true);
            DynamicSchemaInfo info;
            info.setSequenceNumber(orders.at(i));
            other->setDynamicSchemaInfo(info);
        }
        // A static neighbour with a large number does not count.
        TLRecordNode* fixed = doc->addFeatureType(QStringLiteral("W_1"), QStringLiteral("static"));
        DynamicSchemaInfo large;
        // If this one were counted, the result would be 101 in all three rows.
        large.setSequenceNumber(100);
        fixed->setDynamicSchemaInfo(large);

        TLRecordNode* node = TLWritersAddFeatureTypeAction::addToLastWriter(*doc);
        QVERIFY(node);
        DynamicSchemaInfo start;
        // The starting number differs from the results 5 and 1, so those rows prove that it was
        // rewritten. It must not count as a neighbour either: the first row would then give 7 + 1
        // = 8.
        start.setSequenceNumber(7);
        node->setDynamicSchemaInfo(start);
        TLWritersAddFeatureTypeAction::prepareNewFeatureType(*doc, *node);
        QCOMPARE(int(node->dynamicSchemaInfo().sequenceNumber()), expected);
    }

    // The rows cover a normal move, a missing or unknown target, an empty choice and a label that
    // matches nothing. Where nothing moves, no step may be made either.
    void moveTakesTheNamedFeatureTypesInOneStep_data()
    {
        QTest::addColumn<QStringList>("named");  // labels in the answer
        QTest::addColumn<QString>("target");     // the answer's writer description ("-": none)
        QTest::addColumn<QStringList>("onFirst"); // feature types of W_1 afterwards
        QTest::addColumn<bool>("step");
        QTest::newRow("two to the second") << QStringList{"roads", "rivers"} << "W_2" << QStringList{"keep"} << true;
        QTest::newRow("no target moves nothing") << QStringList{"roads"} << "-" << QStringList{"keep", "rivers", "roads"}
                                                 << false;
        QTest::newRow("unknown writer moves nothing") << QStringList{"roads"} << "W_9"
                                                      << QStringList{"keep", "rivers", "roads"} << false;
        QTest::newRow("no feature type named") << QStringList{} << "W_2" << QStringList{"keep", "rivers", "roads"}
                                               << false;
        // A label is skipped on its own and does not stop the rest: "ghost" matches nothing, while
        // "roads" still moves and makes the step.
        QTest::newRow("unknown label skipped") << QStringList{"ghost", "roads"} << "W_2"
                                               << QStringList{"keep", "rivers"} << true;
    }
    void moveTakesTheNamedFeatureTypesInOneStep()
    {
        QFETCH(QStringList, named);
        QFETCH(QString, target);
        QFETCH(QStringList, onFirst);
        QFETCH(bool, step);
        EditorFixture e;
        QVERIFY(e.ok);
        TLMainDoc* doc = e.doc().mainDocument();
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/one.csv"), QStringLiteral("W_1"));
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/two.csv"), QStringLiteral("W_2"));
        for (const char* name : {"roads", "rivers", "keep"})
            doc->addFeatureType(QStringLiteral("W_1"), QString::fromLatin1(name));
        zyvtest::drainEvents();
        // Enabled also while a translation runs.
        e.window()->setTranslationState(TLMainWindow::Translating);
        // The refresh happens while the state is still Translating, since that is the state under
        // test. It goes back to Idle before the trigger, so the move itself runs in an idle
        // window.
        QAction* move = refreshedCommand(e, QStringLiteral("WritersMoveFeatureTypes"));
        e.window()->setTranslationState(TLMainWindow::Idle);
        QVERIFY(move && move->isEnabled());

        // The labels name each feature type with its writer's description; the answer quotes them as the
        // list does.
        const QString first = doc->keywordDescription(QStringLiteral("W_1"), true, -1);
        // Builds the answer as quoted labels separated by spaces. With two names it reads "roads
        // [...]" "rivers [...]", where the brackets hold the description of W_1. The quotes keep a
        // label together although it contains a space.
        QStringList items;
        for (const QString& name : named)
            items << QLatin1Char('"') + name + QStringLiteral(" [") + first + QStringLiteral("]\"");
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Move Feature Types");
        answer.answer = QStringLiteral("Ok");
        answer.values.insert(QStringLiteral("featureTypes"), items.join(QLatin1Char(' ')));
        // The target is given by description and not by bare keyword. "-" becomes an empty string,
        // and for W_9, which the document does not have, a description of the same shape is
        // written by hand.
        answer.values.insert(QStringLiteral("keyword"),
                             target == QLatin1String("-") ? QString()
                             : target == QLatin1String("W_9") ? QStringLiteral("W_9 [CSV]")
                                                               : doc->keywordDescription(target, true, -1));
        QZYVInteraction::pushAnswer(answer);
        move->trigger();
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Move Feature Types"));
        QCOMPARE(wftNames(doc, QStringLiteral("W_1")), onFirst);
        // Two feature types moved together still count as one step.
        QCOMPARE(e.doc().operationStack().count(), step ? 1 : 0);
        if (!step)
            return;
        QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Move Feature Types to Dataset"));
        e.doc().operationStack().undo();
        // One undo returns both feature types to W_1. The extra parentheses are needed because the
        // macro would otherwise split its arguments at the commas inside the braces.
        QCOMPARE(wftNames(doc, QStringLiteral("W_1")), (QStringList{"keep", "rivers", "roads"}));
        QVERIFY(wftNames(doc, QStringLiteral("W_2")).isEmpty());
    }
};

ZYV_TEST_MAIN(TestWriterFeatureTypes)
#include "tst_writerfeaturetypes.moc"
