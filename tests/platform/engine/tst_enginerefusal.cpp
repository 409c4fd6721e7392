// The engine refuses, before it reads a source, a run holding a transformer it has no rule for or whose
// parameters its rule cannot use; and every transformer of the catalogue has a rule or is refused.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/zyvtransformerrules.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zyvenginetest;

// A test describes a Chain and hands it to runRefused(), which makes the checks common to all
// refusals; the test then looks for its own message in the returned log. The last test runs no
// engine and compares the rule lists with the catalogue and the documentation.
class TestEngineRefusal : public QObject
{
    Q_OBJECT

private:
    QString folder() const { return dir_->path(); }

    // Runs the chain over an earlier output; the run must fail before reading its source and leave the
    // earlier output as it was. Answers the log.
    QString runRefused(const Chain& chain)
    {
        // Stands in the place of the run's output, so a run that truncates or replaces its
        // destination before refusing is caught by the comparison below.
        writeFile(folder() + QStringLiteral("/out/result.csv"), "earlier output\n");
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        // The workspace is named relative to the working folder, which is why the expected
        // messages begin with plain "ws.zqw: ".
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        // The check macros leave the enclosing function with a bare return, which does not compile
        // in a function returning QString; the lambda gives them a void one. A failed check ends
        // only the lambda: the test is marked as failed, but the log is still returned and the
        // caller goes on.
        [&] {
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(!r.output.contains(QStringLiteral("Reading source dataset")), qPrintable(r.output));
            QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), QByteArray("earlier output\n"));
            QVERIFY2(r.output.endsWith(QStringLiteral("Translation FAILED.\n")), qPrintable(r.output));
        }();
        return r.output;
    }

    // Renewed by init() before each row, so no output or workspace of an earlier run is left to be
    // found.
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        writeFile(folder() + QStringLiteral("/roads.csv"), kRoadsCsv);
    }

    void refusedTypesFailBeforeReading_data()
    {
        QTest::addColumn<QString>("type");
        // The rows come from the engine's own list, so a type added there is tested without a
        // change here. The row after the loop covers a name that was made up and has no rule.
        for (const QString& type : ZYVTransformerRules::refusedTypes())
            QTest::newRow(qPrintable(type)) << type;
        QTest::newRow("a type nobody knows") << QStringLiteral("SomethingElse");
    }

    void refusedTypesFailBeforeReading()
    {
        QFETCH(QString, type);
        Chain chain;
        // The refused transformer comes after one that runs.
        chain.steps = {{QStringLiteral("Junction"), {}}, {type, {}}};
        const QString log = runRefused(chain);
        // The one arg() call fills both places of %1. Names are numbered from 2 along the chain,
        // so the Junction is number 2 and the refused step number 3, as in 'PythonCaller_3'. The
        // failure line must follow directly, with no other message in between.
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: Transformer '%1_3' (%1) cannot run in this engine\nTranslation FAILED.\n").arg(type)),
                 qPrintable(log));
    }

    // The chain itself holds only Cleanup, and the refused type sits inside its definition. The
    // message must name the inner transformer, numbered by its place in the definition: second
    // there, hence 3.
    void refusalReachesIntoCustomTransformers()
    {
        Chain chain;
        chain.steps = {{QStringLiteral("Cleanup"), {}}};
        chain.customTransformers = {{QStringLiteral("Cleanup"),
                                     {{QStringLiteral("Junction"), {}}, {QStringLiteral("PythonCaller"), {}}}}};
        const QString log = runRefused(chain);
        QVERIFY2(log.contains(QStringLiteral("Transformer 'PythonCaller_3' (PythonCaller) cannot run in this engine")),
                 qPrintable(log));
    }

    // Each row is one step with a single unusable parameter, and the whole message expected for
    // it. The messages quote the value decoded, not as it is written in the workspace.
    void unusableParametersFailBeforeReading_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("expected");
        // The value `<openparen>a` is decoded to "(a" before it is compiled. That is 2 characters
        // long, so the missing parenthesis is reported at character 3, just past the end.
        QTest::newRow("regular expression that does not compile")
            << Step{QStringLiteral("StringReplacer"),
                    Parameters{{QStringLiteral("REPLACE_ATTRS"), QStringLiteral("name")},
                      {QStringLiteral("FIND_TEXT"), QStringLiteral("<openparen>a")},
                      {QStringLiteral("USE_REGEX"), QStringLiteral("Yes")}}}
            << QStringLiteral("Transformer 'StringReplacer_2' (StringReplacer): parameter FIND_TEXT '(a' is not a valid "
                              "regular expression: missing closing parenthesis at character 3");
        QTest::newRow("choice the transformer does not offer")
            << Step{QStringLiteral("CaseChanger"),
                    Parameters{{QStringLiteral("CASE_ATTRS"), QStringLiteral("name")}, {QStringLiteral("CASE_CHANGE"), QStringLiteral("Sideways")}}}
            << QStringLiteral("Transformer 'CaseChanger_2' (CaseChanger): parameter CASE_CHANGE 'Sideways' is none of "
                              "Upper, Lower, Title");
        // A clause is a left side, an operator and a right side parted by commas; here only the
        // middle part is wrong.
        QTest::newRow("unknown test operator")
            << Step{QStringLiteral("Tester"), Parameters{{QStringLiteral("TEST_CLAUSES"), QStringLiteral("@Value(lanes),~,2")}}}
            << QStringLiteral("Transformer 'Tester_2' (Tester): parameter TEST_CLAUSES '@Value(lanes),~,2' has the unknown "
                              "operator '~'");
        // The operator is valid here, but the left side is the bare text 'population' and not the
        // attribute's value. Such a clause would run and compare texts, so it is refused with a
        // hint on how to write it.
        QTest::newRow("attribute name compared with a number")
            << Step{QStringLiteral("Tester"), Parameters{{QStringLiteral("TEST_CLAUSES"), QStringLiteral("population,>,1000000")}}}
            << QStringLiteral("Transformer 'Tester_2' (Tester): parameter TEST_CLAUSES 'population,>,1000000' compares the "
                              "text 'population' with the number 1000000, which compares them as texts: the value of an "
                              "attribute is written @Value(population)");
        // Without commas the decoded value is a single item where three are needed; a space does
        // not part them.
        QTest::newRow("sort key that is not a triple")
            << Step{QStringLiteral("Sorter"), Parameters{{QStringLiteral("SORT_BY"), QStringLiteral("pop_millions<space>DESC")}}}
            << QStringLiteral("Transformer 'Sorter_2' (Sorter): parameter SORT_BY 'pop_millions DESC' does not hold triples "
                              "of attribute, numeric or alphabetic, and ascending or descending");
        // Four items make one triple with "c" left over. The form name,REMOVE, in the message does
        // count as three, as its last item is empty.
        QTest::newRow("attribute action that is not a triple")
            << Step{QStringLiteral("AttributeManager"),
                    Parameters{{QStringLiteral("ATTRIBUTE_ACTIONS"), QStringLiteral("a,RENAME,b,c")}}}
            << QStringLiteral("Transformer 'AttributeManager_2' (AttributeManager): parameter ATTRIBUTE_ACTIONS 'a,RENAME,b,c' "
                              "does not hold triples of attribute, action and value (a value may be empty: name,REMOVE,)");
        QTest::newRow("text where a number belongs")
            << Step{QStringLiteral("StringPadder"),
                    Parameters{{QStringLiteral("PAD_ATTRS"), QStringLiteral("id")}, {QStringLiteral("LENGTH"), QStringLiteral("wide")}}}
            << QStringLiteral("Transformer 'StringPadder_2' (StringPadder): parameter LENGTH 'wide' is not a whole number");
        // The parameter is present with an empty value, so the message quotes it as ''.
        QTest::newRow("required value left empty")
            << Step{QStringLiteral("DuplicateFilter"), Parameters{{QStringLiteral("KEY_ATTRS"), QString()}}}
            << QStringLiteral("Transformer 'DuplicateFilter_2' (DuplicateFilter): parameter KEY_ATTRS '' names no attribute");
    }

    void unusableParametersFailBeforeReading()
    {
        QFETCH(Step, step);
        QFETCH(QString, expected);
        Chain chain;
        // The step stands alone in the chain, which is why the expected names all end in _2.
        chain.steps = {step};
        const QString log = runRefused(chain);
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: ") + expected + QStringLiteral("\nTranslation FAILED.\n")), qPrintable(log));
    }

    // Here the reader is refused and not a transformer: the chain has no steps, and only the
    // source format is one the engine cannot run.
    void datasetsOfFormatsWithoutAServerAreRefused()
    {
        Chain chain;
        chain.sourceFormat = QStringLiteral("POSTGIS");
        chain.source = QStringLiteral("roads");
        const QString log = runRefused(chain);
        QVERIFY2(log.contains(QStringLiteral("ws.zqw: Reader 'SRC' (POSTGIS) cannot run in this engine")), qPrintable(log));
    }

    void everyCatalogueTransformerRunsOrIsRefused()
    {
        const QStringList rules = ZYVTransformerRules::ruleTypes();
        const QStringList refused = ZYVTransformerRules::refusedTypes();
        // The two lists must not overlap, or a type would count both as runnable and as refused.
        for (const QString& type : refused)
            QVERIFY2(!rules.contains(type), qPrintable(type + QStringLiteral(" has a rule and is refused")));
        const QDir catalogue(zyvtest::sourceDir() + QStringLiteral("/data/catalogue/transformers"));
        const QStringList files = catalogue.entryList({QStringLiteral("*.json")}, QDir::Files);
        // Keeps the test from passing on nothing: a wrong or missing folder lists no files, and
        // the loop below would then find no gap.
        QVERIFY(files.size() > 50);
        QFile doc(zyvtest::sourceDir() + QStringLiteral("/docs/formats/engine.md"));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QString engineDoc = QString::fromUtf8(doc.readAll());
        // Gaps are collected and reported after the loop, so one run names all of them instead of
        // stopping at the first.
        QStringList missing;
        // The pattern used for this list takes a name in two forms. For Tester it matches a line
        // that begins with "| Tester |", so the name must be in the first column of a table row,
        // or `Tester` in backquotes anywhere in the document.
        QStringList undocumented;
        for (const QString& file : files) {
            QFile f(catalogue.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Content that is not JSON, or that lacks info or name, gives an empty string here
            // rather than an error; the next check turns that into a failure naming the file.
            const QString name = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("info")).toObject()
                                     .value(QLatin1String("name")).toString();
            QVERIFY2(!name.isEmpty(), qPrintable(file));
            // The general custom transformer runs the definition it names.
            if (name == QLatin1String("SubDocumentTransformer"))
                continue;
            if (!rules.contains(name) && !refused.contains(name)) {
                missing.append(name);
                // A type in neither list is reported once, as missing, and not as undocumented
                // too.
                continue;
            }
            // A row of the rule table, or a name in the refused list.
            if (!engineDoc.contains(QRegularExpression(QStringLiteral("(\\n\\| %1 \\|)|(`%1`)").arg(name))))
                undocumented.append(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("neither a rule nor refused: ") + missing.join(QLatin1Char(' '))));
        QVERIFY2(undocumented.isEmpty(),
                 qPrintable(QStringLiteral("not in engine.md: ") + undocumented.join(QLatin1Char(' '))));
    }
};


ZYV_TEST_MAIN(TestEngineRefusal)
#include "tst_enginerefusal.moc"
