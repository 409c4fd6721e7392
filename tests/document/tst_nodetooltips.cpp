/*
 * Checks the HTML the controller builds for tooltips over transformers and loops, and the red
 * error banner. Two small transformer definitions are written to disk and loaded into the shared
 * catalogue once; each test then adds nodes to a fresh document, sets their parameters and
 * compares the returned text. What appears also depends on process-wide settings, which are put
 * back to a known state before every test and data row. The last test instead runs the whole
 * editor as a scripted program and reads the tooltip it really shows.
 */
#include "zyvtest.h"

#include "documentfixture.h"
#include "zyvscriptedrun.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// Two transformers of our own for the tooltip: TipTester with group-by and process-count parameters,
// a password and one its tooltip leaves out; TipLines with ready-made tooltip lines.
const char kTipTester[] = R"({
  "info": {"name": "TipTester", "tooltipAdjustments": {"omit": ["HIDDEN_IN_TIP"], "extra": "<i>more</i>"}},
  "versions": [{"version": 1, "inputPorts": ["INPUT"], "outputPorts": ["OUTPUT"],
    "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:", "GUI TEXT LABEL Label Text:",
                   "GUI OPTIONAL TEXT GROUP_BY Group By:", "GUI OPTIONAL TEXT ZYV_PROCESS_COUNTDISP Process Count:",
                   "GUI OPTIONAL TEXT ZYV_PROCESS_GROUPS_ORDERED Groups Ordered:",
                   "GUI OPTIONAL TEXT GROUP_BY_MODE Group By Mode:", "GUI OPTIONAL PASSWORD SECRET Secret:",
                   "GUI OPTIONAL TEXT HIDDEN_IN_TIP Left Out:"]}]
})";
// Each entry takes a different path. The first has a bare "<" and must be escaped; the second
// contains "<br>" and the third "&nbsp;", so their tags must survive untouched.
const char kTipLines[] = R"({
  "info": {"name": "TipLines", "tooltip": ["Mode: a < b", "<b>kept</b><br>as given", "Spaced&nbsp;out <i>x</i>"]},
  "versions": [{"version": 1, "inputPorts": ["INPUT"], "outputPorts": ["OUTPUT"],
    "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"]}]
})";

// Writes the definition under the home folder and loads it from there. The steps are chained with
// &&, so a failed folder or write stops before the load and the caller sees false. The file stays
// in place, and its path is what the file line of a tooltip is later compared with.
bool tipInstall(const QString& name, const QByteArray& json)
{
    const QString folder = QDir::homePath() + QStringLiteral("/tips");
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".json");
    return QDir().mkpath(folder) && writeAll(path, json) && TransformerMgr::instance().loadRemoteTransformer(path, 1);
}

} // namespace

// The controller's tooltips over transformers and loops, and the error banner.
class TestNodeTooltips : public QObject
{
    Q_OBJECT

    TLTransformerNode* add(Controlled& c, const QString& type, const QString& name = QStringLiteral("Node"))
    {
        // Nodes may share the default name and the origin, since these tooltips are checked for
        // content and not for place.
        return c.doc->mainDocument()->addTransformer(type, name, QPointF(0, 0));
    }

private slots:
    void initTestCase()
    {
        // The ordinary catalogue comes first, then the two extra types; a failed install fails the
        // setup, as the tests below cannot work without them.
        loadCatalogue();
        QVERIFY(tipInstall(QStringLiteral("TipTester"), kTipTester));
        QVERIFY(tipInstall(QStringLiteral("TipLines"), kTipLines));
    }
    void init()
    {
        resetInteractions();
        // The settings manager is a singleton, so a value changed by one test would otherwise
        // reach the next. Version lines start on, file lines off and the last-edit parameter
        // absent.
        ui::core::SettingsManager::instance()->setShowTransformerVersion(true);
        ui::core::SettingsManager::instance()->setShowTransformerFileName(false);
        ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(
            QStringLiteral("TransformerTooltipShowLastEditBuild"));
    }

    void errorTip()
    {
        Controlled c;
        TLTransformerNode* complete = add(c, QStringLiteral("Sorter"));
        // With its required parameter filled, the Sorter has nothing to report and the banner must
        // be an empty string, not empty markup.
        complete->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        QCOMPARE(c.controller->transformerNodeErrorTip(complete), QString());
        // The type name holds angle brackets on purpose: they must arrive as &lt; and &gt;, or the
        // tooltip would treat "<Such>" as a tag and drop it.
        TLTransformerNode* missing = add(c, QStringLiteral("No<Such>Thing"), QStringLiteral("Gone"));
        // The colour is asked from the controller and split into its three parts for the style
        // rule, so the test does not fix a particular shade.
        const QColor red = c.controller->invalidTooltipRed();
        const QString tip = c.controller->transformerNodeErrorTip(missing);
        QCOMPARE(tip, QStringLiteral("<style>red{color:rgb(%1,%2,%3);}</style><big><red>The&nbsp;transformer&nbsp;"
                                     "No&lt;Such&gt;Thing&nbsp;version&nbsp;1&nbsp;is&nbsp;not&nbsp;in&nbsp;the&nbsp;"
                                     "transformer&nbsp;catalogue.</red></big><br><br>")
                          .arg(red.red())
                          .arg(red.green())
                          .arg(red.blue()));
        // A required parameter without a value is an error too, named.
        TLTransformerNode* tester = add(c, QStringLiteral("TipTester"));
        // LABEL is declared without OPTIONAL, unlike the other parameters of this type apart from
        // the instance name, so emptying it is what makes the node incomplete.
        tester->setParameterValue(QStringLiteral("LABEL"), QString());
        QVERIFY(c.controller->transformerNodeErrorTip(tester).contains(QStringLiteral("no&nbsp;value:&nbsp;LABEL")));
    }

    // The parameter part: the instance name, omitted and secret parameters stay out; an empty group-by
    // takes the process-count parameters with it; the extra text follows.
    void parameterPart_data()
    {
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The absent texts are matched as substrings: "Group By" rules out both the "Group By:"
        // row and the "Group By Mode:" row.
        QTest::newRow("empty group-by") << ""
                                        << QStringList{"<b>Label Text:</b></td><td>roads", "<br><i>more</i>"}
                                        << QStringList{"Group By", "Process Count", "Groups Ordered", "Left Out",
                                                       "Transformer Name", "hunter2"};
        // The password is looked for by its value, which must not appear whether or not the node
        // is grouped.
        QTest::newRow("group-by kept") << "district"
                                       << QStringList{"<b>Group By:</b></td><td>district",
                                                      "<b>Process Count:</b></td><td>4", "Groups Ordered", "Group By Mode"}
                                       << QStringList{"Left Out", "hunter2"};
    }

    void parameterPart()
    {
        QFETCH(QString, groupBy);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Controlled c;
        TLTransformerNode* node = add(c, QStringLiteral("TipTester"));
        node->setParameterValue(QStringLiteral("LABEL"), QStringLiteral("roads"));
        // The only value that differs between the rows. The dependent parameters below are filled
        // in both, so when they are missing the cause is the empty group-by and not an empty value
        // of their own.
        node->setParameterValue(QStringLiteral("GROUP_BY"), groupBy);
        node->setParameterValue(QStringLiteral("ZYV_PROCESS_COUNTDISP"), QStringLiteral("4"));
        node->setParameterValue(QStringLiteral("ZYV_PROCESS_GROUPS_ORDERED"), QStringLiteral("Yes"));
        node->setParameterValue(QStringLiteral("GROUP_BY_MODE"), QStringLiteral("Fast"));
        node->setParameterValue(QStringLiteral("SECRET"), QStringLiteral("hunter2"));
        node->setParameterValue(QStringLiteral("HIDDEN_IN_TIP"), QStringLiteral("x"));
        const QString tip = c.controller->transformerNodeTooltip(node);
        // The form's table comes without a leading break.
        QVERIFY2(tip.startsWith(QStringLiteral("<table>")), qPrintable(tip));
        // The whole tooltip is printed on failure, since a missing fragment alone says little
        // about what was built.
        for (const QString& part : present)
            QVERIFY2(tip.contains(part), qPrintable(tip));
        for (const QString& part : absent)
            QVERIFY2(!tip.contains(part), qPrintable(tip));
    }

    // Ready-made lines replace the parameters: plain lines escaped with their spaces kept, lines with
    // "<br>" or "&nbsp;" as given.
    void readyMadeLines()
    {
        Controlled c;
        const QString tip = c.controller->transformerNodeTooltip(add(c, QStringLiteral("TipLines")));
        // Each line gets a leading break. "Mode: a < b" has its three spaces and its "<" replaced,
        // while the third line keeps the plain space before its italic tag because it already
        // contains "&nbsp;".
        QCOMPARE(tip, QStringLiteral("<br>Mode:&nbsp;a&nbsp;&lt;&nbsp;b<br><b>kept</b><br>as given<br>Spaced&nbsp;out "
                                     "<i>x</i>"));
    }

    // The version lines follow the setting; the last-edit line the developer parameter.
    void versionAndEditLines_data()
    {
        QTest::addColumn<bool>("showVersion");
        QTest::addColumn<bool>("lastEdit");
        // The two rows switch both settings together, so each line is seen once present and once
        // absent.
        QTest::newRow("all on") << true << true;
        QTest::newRow("version off") << false << false;
    }

    void versionAndEditLines()
    {
        QFETCH(bool, showVersion);
        QFETCH(bool, lastEdit);
        ui::core::SettingsManager::instance()->setShowTransformerVersion(showVersion);
        // Nothing needs to be done for false, because the parameter was cleared before this row
        // started.
        if (lastEdit)
            ui::core::SettingsManager::setInternalVornixDeveloperModeParam(
                QStringLiteral("TransformerTooltipShowLastEditBuild"), QStringLiteral("true"));
        Controlled c;
        TLTransformerNode* older = add(c, QStringLiteral("Logger"), QStringLiteral("Old"));
        // Version 1 is behind the catalogue's current Logger version, which is what calls for the
        // latest-version line.
        older->setVersion(1);
        older->setLastEditBuild(25010);
        TLTransformerNode* replaced = add(c, QStringLiteral("AttributeCreator"), QStringLiteral("Replaced"));
        // Only the deprecated mark is set on the node; the name of the replacement expected below
        // is not given here.
        replaced->setDeprecated(true);
        const QString oldTip = c.controller->transformerNodeTooltip(older);
        const QString replacedTip = c.controller->transformerNodeTooltip(replaced);
        // Comparing the result of contains with the flag covers both rows: the line must be there
        // when versions are shown and gone when they are not. The number is read from the
        // catalogue, so a newer Logger does not break the test.
        QCOMPARE(oldTip.contains(QStringLiteral("<br>Latest Version: %1")
                                     .arg(TransformerMgr::instance().currentTransformerVersion(QStringLiteral("Logger")))),
                 showVersion);
        QCOMPARE(replacedTip.contains(QStringLiteral("<br>Replaced by: AttributeManager")), showVersion);
        // Checked with endsWith because the edit line has to come after everything else, the
        // version lines included.
        QCOMPARE(oldTip.endsWith(QStringLiteral("<br>Last Edit: Build 25010")), lastEdit);
        // A current transformer has no latest-version line.
        QVERIFY(!c.controller->transformerNodeTooltip(add(c, QStringLiteral("Sorter"))).contains(QStringLiteral("Latest")));
        QVERIFY(!oldTip.contains(QStringLiteral("Replaced by")));
    }

    // The file line: only for a transformer kept in a file of its own, with the setting on.
    void fileLine()
    {
        ui::core::SettingsManager::instance()->setShowTransformerFileName(true);
        Controlled c;
        TLTransformerNode* linked = add(c, QStringLiteral("TipTester"), QStringLiteral("Linked"));
        // Both nodes in this test have the same type and therefore the same file; the kind alone
        // decides whether the file line appears.
        linked->setTransformerKind(TLTransformerNode::LinkedCustomTransformer);
        const QString path = linked->transformerCfg()->getFilePath();
        // Checked first, because with an empty path the next line would be satisfied by the bare
        // "File: " label.
        QVERIFY(!path.isEmpty());
        QVERIFY(c.controller->transformerNodeTooltip(linked).contains(QStringLiteral("<br>File: ") + path));
        TLTransformerNode* ordinary = add(c, QStringLiteral("TipTester"), QStringLiteral("Ordinary"));
        QVERIFY(!c.controller->transformerNodeTooltip(ordinary).contains(QStringLiteral("File: ")));
        // Switching the setting off must remove the line from the same linked node, so the text is
        // built anew from the current setting on each call.
        ui::core::SettingsManager::instance()->setShowTransformerFileName(false);
        QVERIFY(!c.controller->transformerNodeTooltip(linked).contains(QStringLiteral("File: ")));
    }

    void loopTooltip()
    {
        Controlled c;
        // The loop's tooltip is built by its own controller method, but uses the same bold label
        // and table cell layout as the parameters of a transformer.
        TLLoopNode* loop = c.doc->mainDocument()->addLoop(QStringLiteral("Again"), QRectF(0, 0, 200, 100));
        loop->setIterationLimit(QStringLiteral("12"));
        loop->setIterationNumAttr(QStringLiteral("round"));
        const QString tip = c.controller->loopNodeTooltip(loop);
        QVERIFY2(tip.contains(QStringLiteral("<b>Maximum Iterations:</b></td><td>12")), qPrintable(tip));
        QVERIFY(tip.contains(QStringLiteral("<b>Iteration Number Attribute:</b></td><td>round")));
    }

    // The whole editor: the pointer resting on a transformer shows its tooltip, here the banner of the
    // sorter that has nothing to sort by.
    void editorShowsTheTooltip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tips.zqw"));
        QVERIFY(saveSample(path));
        zyvtest::ScriptedRun run;
        // The steps run in order: the pointer rests on the node "Sort", the tooltip is recorded
        // while it is showing, and the last step ends the program so that run can return.
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {path},
                        {QJsonObject{{"hover", QJsonObject{{"node", "Sort"}}}}, QJsonObject{{"record", "tooltip"}},
                         QJsonObject{{"quit", 0}}}));
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> records = run.recorded(QStringLiteral("tooltip"));
        // The count is checked before first(), which must not be called on an empty list.
        QCOMPARE(records.size(), 1);
        QVERIFY(records.first().value("visible").toBool());
        const QString text = records.first().value("text").toString();
        // The spaces are non-breaking in the banner, so the expected text needs "&nbsp;" between
        // the words to match.
        QVERIFY2(text.contains(QStringLiteral("<big><red>Required&nbsp;parameters&nbsp;have&nbsp;no&nbsp;value:&nbsp;SORT_BY")),
                 qPrintable(text));
    }
};

ZYV_TEST_MAIN(TestNodeTooltips)
#include "tst_nodetooltips.moc"
