#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxportmgrwidget.h"

using editortest::Editor;

// The port list: where added ports land, what deleting selects, when a selection may move, and the
// neighbour look-ups the move and paste operations rely on.
class TestPortManager : public QObject
{
    Q_OBJECT

    static void openPorts(Editor& editor, const QString& inputs, const QString& outputs)
    {
        editortest::openPorts(editor, inputs, outputs);
    }
    static PortIdentifier input(const QString& name) { return editortest::inputId(name); }
    static PortIdentifier output(const QString& name) { return editortest::outputId(name); }
    static QString names(ZqxPortMgrWidget* ports) { return editortest::portNames(ports); }
    static void select(ZqxPortMgrWidget* ports, const QList<PortIdentifier>& selection)
    {
        editortest::selectPorts(ports, selection);
    }

private slots:
    // Opening a definition of many ports, and changing its list, each take a few passes over the list
    // (a sort that searched the layout for each comparison, after each port, took 28 s for 1,000).
    void largeListsChangeInLinearTime()
    {
        Editor editor;
        const int count = 400;
        QStringList ins, outs;
        for (int i = 0; i < count; ++i) {
            ins.append(QStringLiteral("I%1").arg(i));
            outs.append(QStringLiteral("O%1").arg(i));
        }
        openPorts(editor, ins.join(' '), outs.join(' '));
        ZqxPortMgrWidget* ports = editor->portManager();
        QCOMPARE(names(ports), ins.join(' ') + QStringLiteral(" | ") + outs.join(' '));
        QCOMPARE(qsizetype(ports->frames().size()), 2 * count + 1);
        const qint64 rows = 2 * count + 2;
        QVERIFY2(ports->rowsVisited() <= 8 * rows, qPrintable(QString::number(ports->rowsVisited())));
        // One port added in the middle, one moved to the top, one deleted: each a few passes more.
        qint64 before = ports->rowsVisited();
        ports->addPort(std::make_unique<ui::xform::def::InputPort>(QStringLiteral("NEW")), input(QStringLiteral("I199")), true);
        QVERIFY2(ports->rowsVisited() - before <= 8 * rows, qPrintable(QString::number(ports->rowsVisited() - before)));
        before = ports->rowsVisited();
        ports->movePort(input(QStringLiteral("I300")), PortIdentifier(QString(), QString(), QString(), true));
        QVERIFY2(ports->rowsVisited() - before <= 8 * rows, qPrintable(QString::number(ports->rowsVisited() - before)));
        before = ports->rowsVisited();
        ports->deletePort(output(QStringLiteral("O5")));
        QVERIFY2(ports->rowsVisited() - before <= 8 * rows, qPrintable(QString::number(ports->rowsVisited() - before)));
        const QStringList shown = names(ports).split(' ');
        QCOMPARE(shown.first(), QStringLiteral("I300"));
        QCOMPARE(shown.at(shown.indexOf(QStringLiteral("I199")) + 1), QStringLiteral("NEW"));
        QVERIFY(!shown.contains(QStringLiteral("O5")));
    }

    void placement()
    {
        Editor editor;
        openPorts(editor, QStringLiteral("A B"), QStringLiteral("X Y"));
        ZqxPortMgrWidget* ports = editor->portManager();
        QCOMPARE(names(ports), QStringLiteral("A B | X Y"));
        // After an output's identifier an input port goes first among the inputs.
        ports->addPort(std::make_unique<ui::xform::def::InputPort>(QStringLiteral("N")), output(QStringLiteral("X")), true);
        QCOMPARE(names(ports), QStringLiteral("N A B | X Y"));
        QCOMPARE(ports->selectedPort(), input(QStringLiteral("N")));
        // The default identifier puts an output port first among the outputs, right below the last input.
        ports->addPort(std::make_unique<ui::xform::def::OutputPort>(QStringLiteral("O")), PortIdentifier(), false);
        QCOMPARE(names(ports), QStringLiteral("N A B | O X Y"));
        QCOMPARE(ports->layoutIndexOf(output(QStringLiteral("O"))), 4);
        ports->addPort(std::make_unique<ui::xform::def::InputPort>(QStringLiteral("M")), input(QStringLiteral("A")), true);
        QCOMPARE(names(ports), QStringLiteral("N A M B | O X Y"));
        ports->movePort(input(QStringLiteral("N")), ports->getPrevPort(input(QStringLiteral("B"))));
        QCOMPARE(names(ports), QStringLiteral("A M N B | O X Y"));
        ports->movePort(input(QStringLiteral("B")), PortIdentifier(QString(), QString(), QString(), true));
        QCOMPARE(names(ports), QStringLiteral("B A M N | O X Y"));
        const QString unique = ports->getUniquePortName(QStringLiteral("A"));
        QVERIFY(unique.startsWith(QStringLiteral("A_")) && !ports->getPortNames().contains(unique));
    }

    void deletionSelects()
    {
        Editor editor;
        openPorts(editor, QStringLiteral("A"), QStringLiteral("X Y"));
        ZqxPortMgrWidget* ports = editor->portManager();
        ports->deletePort(output(QStringLiteral("Y")));
        QCOMPARE(ports->selectedPort(), output(QStringLiteral("X"))); // the last port: the one above
        ports->deletePort(output(QStringLiteral("X")));
        ports->deletePort(input(QStringLiteral("A")));
        QCOMPARE(names(ports), QStringLiteral("|"));
        QVERIFY(ports->selectedFrame()); // the only port gone: the header
        QVERIFY(ports->selectedPort().isNull());
        QCOMPARE(editor->getActiveConfigurationPane(), 0);
    }

    void canMove_data()
    {
        QTest::addColumn<QStringList>("selection"); // "i:NAME" or "o:NAME"
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::newRow("first two inputs") << QStringList{"i:A", "i:B"} << false << true;
        QTest::newRow("first and third input") << QStringList{"i:A", "i:C"} << true << true;
        QTest::newRow("last input") << QStringList{"i:C"} << true << false;
        QTest::newRow("mixed kinds") << QStringList{"i:C", "o:X"} << false << false;
        QTest::newRow("nothing") << QStringList() << false << false;
    }
    void canMove()
    {
        QFETCH(QStringList, selection);
        QFETCH(bool, up);
        QFETCH(bool, down);
        Editor editor;
        openPorts(editor, QStringLiteral("A B C"), QStringLiteral("X"));
        QList<PortIdentifier> ids;
        for (const QString& entry : selection)
            ids.append(entry.startsWith('i') ? input(entry.mid(2)) : output(entry.mid(2)));
        select(editor->portManager(), ids);
        QCOMPARE(editor->portManager()->canMove(true), up);
        QCOMPARE(editor->portManager()->canMove(false), down);
        QCOMPARE(editor->portManager()->canCopySelected(), !selection.isEmpty() && selection.first()[0] == selection.last()[0]);
    }

    void neighbours()
    {
        Editor editor;
        openPorts(editor, QStringLiteral("A B A"), QStringLiteral("X"));
        ZqxPortMgrWidget* ports = editor->portManager();
        // A name that occurs twice: the port before the first of them (none: the empty input identifier).
        const PortIdentifier first = ports->getPrevPort(input(QStringLiteral("A")));
        QVERIFY(first.hasEmptyStrings() && first.isInput() && !first.isNull());
        QCOMPARE(ports->getPrevPort(input(QStringLiteral("B"))), input(QStringLiteral("A")));
        QCOMPARE(ports->getNextPort(input(QStringLiteral("B"))), input(QStringLiteral("A")));
        QVERIFY(ports->getNextPort(output(QStringLiteral("X"))).isNull());
        QVERIFY(ports->getPrevPort(output(QStringLiteral("none"))).hasEmptyStrings());
        QVERIFY(!ports->getPrevPort(output(QStringLiteral("none"))).isInput());
    }
};

ZYV_TEST_MAIN(TestPortManager)
#include "tst_portmanager.moc"
