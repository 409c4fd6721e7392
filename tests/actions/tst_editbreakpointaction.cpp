/*
 * Drives the breakpoint editor from stored condition text up to the canvas context menus. The
 * tests prepare a breakpoint on the fixture's connection, queue a scripted answer for the dialog,
 * run the action's handler and then read the breakpoint's parameters and the undo stack.
 * Conditions exist in two forms, the readable one typed in the dialog and the encoded one kept in
 * TEST_CLAUSE, and the tests cover the conversion both ways as well as the engine's reading of the
 * result. The script must be queued before the handler runs, since the dialog is answered from
 * inside it.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "actions/editbreakpointaction.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "parameters/featuretypecontext.h"
#include "parameters/tltransformeruicontext.h"
#include "params/iuicontext.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "engine/zyvdatasetio.h"
#include "ipc/zyvenginedebugger.h"
#include "prompter/qzyvtesterqueryview.h"
#include "run/qzyvbreakpointhitwidget.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDialog>
#include <QMenu>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Answers the breakpoint editor with `answer`, after typing `values` into its fields and, when
// `hitCount` is not empty ("> 10"), switching the hit-count condition on with it (or off with "-").
void scriptBreakpointEditor(const QString& answer, const QVariantMap& values, const QString& hitCount = QString())
{
    // This only queues the answer. The dialog opens later, when the caller runs the action, so one
    // call is needed for every dialog expected.
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Edit Breakpoint");
    scripted.answer = answer;
    scripted.values = values;
    // The text is captured by value because the handler runs after this function has returned.
    scripted.handler = [hitCount](QDialog& dialog) -> QString {
        auto* widget = dialog.findChild<QZYVInspectionPointHitWidget*>();
        // Without a hit-count text the widget is left alone, so the dialog keeps the condition
        // that the breakpoint already had.
        if (!widget || hitCount.isEmpty())
            return QString();
        if (hitCount == QLatin1String("-")) {
            widget->alwaysChoice()->setChecked(true);
            return QString();
        }
        // "> 10" splits into ">" and "10". The operator is looked up by item data, not by its
        // visible label, and value() gives an empty string where a word is missing.
        const QStringList words = hitCount.split(QLatin1Char(' '));
        widget->conditionalChoice()->setChecked(true);
        widget->operatorList()->setCurrentIndex(widget->operatorList()->findData(words.value(0)));
        widget->numberField()->setText(words.value(1));
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

} // namespace

// Tests that need a canvas create their own LinkedActionCanvas, so breakpoints and undo steps stay
// within one test. A slot ending in _data supplies the rows for the slot of the same name without
// the ending.
class TestEditBreakpointAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The answer queue and the records are shared between tests, and several checks below count
    // records from zero.
    void init() { QZYVInteraction::clear(); }

    // Stored conditions read as "left operator right" in the field and go back as the engine reads them.
    void conditionText_data()
    {
        // Each row is converted in both directions, so a new row must survive the round trip
        // unchanged; text that is merely equivalent after conversion would fail.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // The characters @, ( and ) are encoded, while the spaces around the operator stay plain
        // because they separate the parts of the clause.
        QTest::newRow("one condition") << QStringLiteral("@Value(kind) = road")
                                       << QStringLiteral("TEST <at>Value<openparen>kind<closeparen> = road");
        // A space inside an operand becomes <space>, which leaves exactly two plain spaces after
        // the TEST prefix's own, one on either side of the operator.
        QTest::newRow("spaces in a side") << QStringLiteral("@Value(name) = Mill Lane")
                                          << QStringLiteral("TEST <at>Value<openparen>name<closeparen> = Mill<space>Lane");
        // Every line of the text becomes a clause with its own TEST prefix, and the line break
        // stays between them.
        QTest::newRow("two lines") << QStringLiteral("a > 2\nb CONTAINS x")
                                   << QStringLiteral("TEST a > 2\nTEST b CONTAINS x");
        // With no known operator to split at, the text gets neither the TEST prefix nor any
        // encoding; even its space stays plain.
        QTest::newRow("no operator: kept as written") << QStringLiteral("something odd") << QStringLiteral("something odd");
        QTest::newRow("empty") << QString() << QString();
    }

    void conditionText()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        // The operator set is needed only to split typed text. The way back takes the stored
        // clause alone.
        const QStringList operators = QZYVTesterQueryView::defaultTesterOperatorSet();
        QCOMPARE(QZYVTesterQueryView::textToClauses(text, operators), stored);
        QCOMPARE(QZYVTesterQueryView::clausesToText(stored), text);
    }

    // The dialog's lines: the name first, the name group second, the condition group switched by a
    // tick, the stop group last.
    void dialogLines()
    {
        const QStringList lines = EditBreakpointAction::dialogLines();
        // Guards the indexed reads below, since QList::at() must not be called with an index
        // beyond the end.
        QVERIFY(lines.size() >= 4);
        QCOMPARE(lines.at(0), QStringLiteral("GUI LITERAL STRING NAME Name"));
        QCOMPARE(lines.at(1), QStringLiteral("GUI NAMEDGROUP NAMEGRP NAME "));
        QCOMPARE(lines.last(), QStringLiteral("GUI NAMEDGROUP STOP_GRP DUMMY Stop"));
        // filter() matches substrings, so the two checks together require one CONDITION group that
        // can be switched, and no plain named group of that name beside it.
        QCOMPARE(lines.filter(QStringLiteral("GUI ACTIVEGROUP CONDITION")).size(), 1);
        QVERIFY(lines.filter(QStringLiteral("GUI NAMEDGROUP CONDITION")).isEmpty());
    }

    // Which identifiers the action finds a breakpoint for, and when it is shown.
    void target_data()
    {
        QTest::addColumn<QString>("target"); // link, marker, transformer
        QTest::addColumn<bool>("withBreakpoint");
        // Found and visible are separate expectations: an entry can be shown although no
        // breakpoint belongs to its identifier, as in the transformer row.
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("visible");
        QTest::newRow("connection with a breakpoint") << QStringLiteral("link") << true << true << true;
        QTest::newRow("connection without one: hidden") << QStringLiteral("link") << false << false << false;
        QTest::newRow("the marker: through its connection") << QStringLiteral("marker") << true << true << true;
        // The connection does have a breakpoint here, so finding nothing is due to the
        // transformer's identifier and not to a canvas without breakpoints.
        QTest::newRow("a transformer: nothing, shown") << QStringLiteral("transformer") << true << false << true;
    }

    void target()
    {
        QFETCH(QString, target);
        QFETCH(bool, withBreakpoint);
        QFETCH(bool, found);
        QFETCH(bool, visible);
        LinkedActionCanvas f;
        if (withBreakpoint)
            f.link->addBreakpoint();
        // The marker's id is read from the breakpoint itself, so the breakpoint has to be added
        // first and a marker row must set withBreakpoint to true.
        const unsigned long long id = target == QLatin1String("marker") ? f.link->breakpoint()->id()
            : target == QLatin1String("link")                          ? f.link->id()
                                                                       : f.a->id();
        EditBreakpointAction action(f.canvas.get(), id, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("EditBreakpoint"));
        QCOMPARE(action.text(), QStringLiteral("Edit Breakpoint..."));
        QCOMPARE(action.isVisible(), visible);
        TLFeatLink* link = nullptr;
        Breakpoint* breakpoint = nullptr;
        // The two out parameters are compared only when the lookup is expected to succeed; for a
        // failed one the test asks nothing of them.
        QCOMPARE(EditBreakpointAction::findBreakpoint(f.canvas.get(), id, &link, &breakpoint), found);
        if (found) {
            QCOMPARE(link, f.link);
            QCOMPARE(breakpoint, f.link->breakpoint());
        }
        // Triggered where there is nothing to edit, no dialog opens.
        if (!found) {
            action.onTriggered();
            QVERIFY(QZYVInteraction::records().isEmpty());
        }
    }

    // Accepting stores the name, the condition and the hit-count condition as one undo step; undo
    // brings back the old values with the "OR" default and the hit count recorded.
    void acceptedEditUndoes()
    {
        LinkedActionCanvas f;
        Breakpoint* breakpoint = f.link->addBreakpoint();
        // Written straight to the model, this is the old name that undo has to bring back.
        breakpoint->setParmValue(QStringLiteral("NAME"), QStringLiteral("first"));
        TLSuperDocOperationStack& stack = f.doc.operationStack();
        // Counted after the preparation, so the check for one more step holds whatever adding the
        // breakpoint left on the stack.
        const int before = stack.count();
        // CONDITION must be "YES" for the typed test to be stored; with "NO" the clause ends up
        // empty, as cancelAndSwitchingOff() shows.
        scriptBreakpointEditor(QStringLiteral("Ok"),
                               {{QStringLiteral("NAME"), QStringLiteral("roads only")},
                                {QStringLiteral("CONDITION"), QStringLiteral("YES")},
                                {QStringLiteral("TEST_CLAUSE"), QStringLiteral("@Value(kind) = main road")}},
                               QStringLiteral("> 10"));
        // The action is given the breakpoint's own id here and the connection's id in
        // cancelAndSwitchingOff(). Both lead to the same kind of edit.
        EditBreakpointAction action(f.canvas.get(), breakpoint->id(), nullptr);
        action.onTriggered();
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().title, QStringLiteral("Edit Breakpoint"));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(stack.count(), before + 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Edit Breakpoint"));
        const QHash<QString, QString> values = breakpoint->parmValues();
        QCOMPARE(values.value(QStringLiteral("NAME")), QStringLiteral("roads only"));
        // The typed "@Value(kind) = main road" is stored with its operand as main<space>road, so
        // the clause still splits into left side, operator and right side.
        QCOMPARE(values.value(QStringLiteral("TEST_CLAUSE")),
                 QStringLiteral("TEST <at>Value<openparen>kind<closeparen> = main<space>road"));
        QCOMPARE(values.value(QStringLiteral("HITCOUNT")), QStringLiteral("HITCOUNT > 10"));
        // The script never sets BOOL_OP, so "OR" is the value the edit fills in by itself.
        QCOMPARE(values.value(QStringLiteral("BOOL_OP")), QStringLiteral("OR"));
        // The engine reads the stored condition as it was typed.
        ZYVFeature mainRoad;
        mainRoad.set(QStringLiteral("kind"), QStringLiteral("main road"));
        ZYVFeature lane;
        // The value "main" is chosen on purpose: a clause cut at the space inside "main road"
        // would accept this feature and refuse the other one.
        lane.set(QStringLiteral("kind"), QStringLiteral("main"));
        QVERIFY(ZYVEngineDebugger::testClauseHolds(values, mainRoad));
        QVERIFY(!ZYVEngineDebugger::testClauseHolds(values, lane));

        stack.undoLast();
        const QHash<QString, QString> undone = breakpoint->parmValues();
        QCOMPARE(undone.value(QStringLiteral("NAME")), QStringLiteral("first"));
        QCOMPARE(undone.value(QStringLiteral("BOOL_OP")), QStringLiteral("OR"));
        // The test never set HITS; the value comes from what the undo step recorded about the
        // breakpoint. The clause is empty again because there was none before the edit.
        QCOMPARE(undone.value(QStringLiteral("HITS")), QStringLiteral("0"));
        QVERIFY(undone.value(QStringLiteral("TEST_CLAUSE")).isEmpty());
    }

    // Cancel changes nothing; switching the hit-count condition off stores it empty (always stop), and a
    // condition group switched off stores no test.
    void cancelAndSwitchingOff()
    {
        LinkedActionCanvas f;
        Breakpoint* breakpoint = f.link->addBreakpoint();
        // The starting values are all filled in so that clearing them can be seen. "AND" differs
        // from the default "OR", which lets the last check show that an edit keeps an operator
        // already stored.
        breakpoint->setParmValues({{QStringLiteral("HITCOUNT"), QStringLiteral("HITCOUNT == 3")},
                                   {QStringLiteral("TEST_CLAUSE"), QStringLiteral("TEST @Value(a) = 1")},
                                   {QStringLiteral("BOOL_OP"), QStringLiteral("AND")}});
        TLSuperDocOperationStack& stack = f.doc.operationStack();
        const int before = stack.count();
        // One action serves both the cancelled and the accepted run, so it must still work after a
        // cancel.
        EditBreakpointAction action(f.canvas.get(), f.link->id(), nullptr);

        scriptBreakpointEditor(QStringLiteral("Cancel"), {{QStringLiteral("NAME"), QStringLiteral("ignored")}});
        action.onTriggered();
        QCOMPARE(stack.count(), before);
        QVERIFY(breakpoint->parmValues().value(QStringLiteral("NAME")).isEmpty());

        // The name is required.
        scriptBreakpointEditor(QStringLiteral("Ok"),
                               {{QStringLiteral("NAME"), QStringLiteral("kept")}, {QStringLiteral("CONDITION"), QStringLiteral("NO")}},
                               QStringLiteral("-"));
        action.onTriggered();
        // The cancelled run added nothing, so the count taken at the start still serves and only
        // the accepted edit raises it by one.
        QCOMPARE(stack.count(), before + 1);
        const QHash<QString, QString> values = breakpoint->parmValues();
        // Prints the leftover text if the condition was not cleared.
        QVERIFY2(values.value(QStringLiteral("HITCOUNT")).isEmpty(), qPrintable(values.value(QStringLiteral("HITCOUNT"))));
        QVERIFY(values.value(QStringLiteral("TEST_CLAUSE")).isEmpty());
        QCOMPARE(values.value(QStringLiteral("BOOL_OP")), QStringLiteral("AND"));
    }

    // The dialog's fields offer literals and attribute values (3), for a transformer as for a feature
    // type at the connection's end; a connection into anything else gets no context.
    void contextOffersLiteralsAndAttributes()
    {
        LinkedActionCanvas f;
        std::unique_ptr<ui::param::def::IUIContext> context = EditBreakpointAction::makeContext(f.link);
        QVERIFY(dynamic_cast<TLTransformerUIContext*>(context.get()));
        QCOMPARE(context->getSupportedValueTypes(), 3u);
        // The constant is checked beside the context, so a change to one without the other shows
        // up here.
        QCOMPARE(EditBreakpointAction::kBreakpointValueTypes, 3u);

        f.doc.mainDocument()->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"), QStringLiteral("DST"));
        TLRecordNode* writer = f.doc.mainDocument()->addFeatureType(QStringLiteral("DST"), QStringLiteral("out"));
        QVERIFY(writer && !writer->inputs().isEmpty());
        // Connects an output of B to the writer's feature type, which gives a connection that ends
        // in something other than a transformer.
        TLFeatLink* toWriter = f.doc.mainDocument()->addFeatureLink(f.b->outputs().first()->id(), writer->inputs().first()->id());
        QVERIFY(toWriter);
        // The assignment destroys the previous context, so the raw pointer behind the first cast
        // must not be kept past this point.
        context = EditBreakpointAction::makeContext(toWriter);
        QVERIFY(dynamic_cast<FeatureTypeContext*>(context.get()));
        QCOMPARE(context->getSupportedValueTypes(), 3u);
        // A null connection is accepted and yields a null context.
        QVERIFY(!EditBreakpointAction::makeContext(nullptr));
    }

    // A connection's context menu: "Add Breakpoint" while it has none (and no "Breakpoint" submenu, which
    // would hold nothing that applies); then the submenu with what applies (remove, disable, edit), and
    // the same entries on the breakpoint marker.
    void contextMenuBuildsTheBreakpointActions()
    {
        LinkedActionCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        TLGraphicsItem* linkItem = controller->selectableGraphicsItemFromID(f.link->id());
        QVERIFY(linkItem);
        // Lists the entries a user could choose directly. Entries that open a submenu are left
        // out, so submenus are searched for by object name instead.
        const auto visibleTexts = [](const QMenu* menu) {
            QStringList texts;
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator() && !action->menu())
                    texts.append(action->text());
            return texts;
        };
        // The unique_ptr owns the menu, and a later reset() destroys it. Pointers found inside it,
        // such as sub and edit below, are valid only until then.
        std::unique_ptr<QMenu> menu(controller->createContextMenu(linkItem, QPointF()));
        QVERIFY(menu);
        QVERIFY(visibleTexts(menu.get()).contains(QStringLiteral("Add Breakpoint")));
        // None of the submenu's entries applies yet: it is not offered.
        QVERIFY(!menu->findChild<QMenu*>(QStringLiteral("CanvasBreakpointMenu")));
        // Entries are picked by their text. If none matched, nothing would be triggered and the
        // check after the loop would fail.
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Add Breakpoint"))
                action->trigger();
        QVERIFY(f.link->hasBreakpoint());

        // The menu is built anew because the first one was made while the connection had no
        // breakpoint.
        menu.reset(controller->createContextMenu(linkItem, QPointF()));
        QVERIFY(!visibleTexts(menu.get()).contains(QStringLiteral("Add Breakpoint")));
        auto* sub = menu->findChild<QMenu*>(QStringLiteral("CanvasBreakpointMenu"));
        QVERIFY(sub);
        QCOMPARE(sub->title(), QStringLiteral("Breakpoint"));
        const QStringList withBreakpoint{QStringLiteral("Remove Breakpoint"),      QStringLiteral("Disable Breakpoint"),
                                         QStringLiteral("Edit Breakpoint..."),     QStringLiteral("Remove All Breakpoints"),
                                         QStringLiteral("Enable All Breakpoints"), QStringLiteral("Disable All Breakpoints")};
        // The whole list is compared, so an added, missing or reordered visible entry fails the
        // test.
        QCOMPARE(visibleTexts(sub), withBreakpoint);
        // Every breakpoint is enabled: only enabling all has nothing to do.
        for (QAction* action : sub->actions())
            if (action->text().endsWith(QLatin1String("All Breakpoints")))
                QCOMPARE(action->isEnabled(), action->text() != QLatin1String("Enable All Breakpoints"));
        // Searching by type confirms that the edit entry is the action tested above and not just
        // an entry with the same text.
        auto* edit = sub->findChild<EditBreakpointAction*>();
        QVERIFY(edit);

        // The marker's own menu acts on its connection.
        zyvtest::drainEvents();
        // Pending events are processed before this lookup, which needs the marker's graphics item
        // to exist.
        TLGraphicsItem* marker = controller->graphicsItemForID(f.link->breakpoint()->id());
        QVERIFY(marker);
        menu.reset(controller->createContextMenu(marker, QPointF()));
        QVERIFY(menu);
        // The marker's menu holds the entries at its top level, where the connection's menu keeps
        // them in the submenu.
        QCOMPARE(visibleTexts(menu.get()), withBreakpoint);
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Disable Breakpoint"))
                action->trigger();
        QVERIFY(!f.link->breakpoint()->isEnabled());
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Disable Breakpoint"));

        // Removing all is one step, undone in one.
        menu.reset(controller->createContextMenu(marker, QPointF()));
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Remove All Breakpoints"))
                action->trigger();
        QVERIFY(!f.link->hasBreakpoint());
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Remove All Breakpoints"));
        f.doc.operationStack().undoLast();
        // Checked through the connection and not through the marker's item, because the breakpoint
        // behind that item was removed in between.
        QVERIFY(f.link->hasBreakpoint());
    }
};

ZYV_TEST_MAIN(TestEditBreakpointAction)
#include "tst_editbreakpointaction.moc"
