/*
 * Exercises a handle to one transformer parameter, which reads the stored value, replaces file
 * paths in it and writes the result back, and the manager that holds such handles and can restore
 * the old values. Tests build on SrpWorkspace, whose saved location gives relative paths their
 * base folder. A parameter's definition is set before its value, since the definition decides
 * whether the text is read as paths, as table cells or as a conditional value. Replacements are
 * checked through the returned text or through the value the transformer then holds.
 */
#include "zyvtest.h"

#include "parameters/qzyvserverresourcetlparameter.h"
#include "params/conditionlist.h"
#include "params/defjson.h"
#include "params/defparameter.h"
#include "params/paramholder.h"
#include "params/parametersettings.h"
#include "server/qzyvserverresourcemanager.h"
#include "uicore/textutil.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

using ui::param::def::FileSettings;
using ui::param::def::Parameter;
using ui::param::def::TableSettings;

// A workspace saved (by name) in /work/ws, with one transformer "T".
struct SrpWorkspace
{
    SrpWorkspace()
    {
        // This location is what makes the relative value "in/c.csv" mean /work/ws/in/c.csv when
        // paths are replaced.
        doc.setPathName(QStringLiteral("/work/ws/roads.zqw"), false);
        t = doc.mainDocument()->addTransformer(QStringLiteral("Logger"), QStringLiteral("T"));
    }
    // A file parameter of T holding `value`.
    QZYVServerResource::TLParameter* file(const QString& name, const QString& value)
    {
        t->setFullParameterDefinition(Parameter(name, FileSettings::makeDefault(), name));
        t->setParameterValue(name, value, false);
        // The caller gets a raw pointer; the tests put it in a unique_ptr, delete it or hand it to
        // the manager. It refers to the parameter by owner and name, so later changes of the value
        // are seen through it.
        return new QZYVServerResource::TLParameter(TLParameterOwnerEntry(t, name));
    }
    // Handles refer to T in this document, so tests declare the workspace before a handle or
    // manager held in a local object, which is then destroyed first.
    TLSuperDoc doc;
    TLTransformerNode* t = nullptr;
};

// Starts from the default settings and changes only whether the column supports reading, which is
// what decides if its cells count as input paths.
Parameter srpFileColumn(const QString& name, bool read)
{
    FileSettings settings = FileSettings::makeDefault();
    settings.supportsRead_ = read;
    return Parameter(name, settings, name);
}

} // namespace

class TestServerResourceParameter : public QObject
{
    Q_OBJECT

private slots:
    void identityAndValues()
    {
        SrpWorkspace w;
        std::unique_ptr<QZYVServerResource::TLParameter> p(w.file(QStringLiteral("DATA"), QStringLiteral("a<space>b.csv")));
        // The identity is made of the document's title, the transformer's owner key and the
        // parameter's name; the value has no part in it.
        QCOMPARE(p->uid(), QStringLiteral("%1:%2:DATA").arg(w.doc.mainDocument()->title(), w.t->ownerKey()));
        // The raw value keeps the stored encoding, while value() decodes it, turning <space> into
        // a blank.
        QCOMPARE(p->rawValue(), QStringLiteral("a<space>b.csv"));
        QCOMPARE(p->value(), QStringLiteral("a b.csv"));
        QVERIFY(p->isEncoded());
        QVERIFY(p->isPublished());
        QVERIFY(!p->isTable());
        // The value from before the change comes back, not the new one.
        QCOMPARE(p->updateValue(QStringLiteral("c.csv")), QStringLiteral("a<space>b.csv"));
        QCOMPARE(w.t->getParameterValue(QStringLiteral("DATA")), QStringLiteral("c.csv"));
        TLParameterDef user;
        user.name = QStringLiteral("X");
        GlobalParameterMgr* mgr = w.doc.mainDocument()->globalParameterManager();
        mgr->addGlobalParameter(mgr, user.name, QString(), -1, user, 0, nullptr, QStringLiteral("x.csv"));
        // The value is changed on the transformer and not through p, yet p answers for the new
        // value, so it holds no copy of the old one.
        w.t->setParameterValue(QStringLiteral("DATA"), QStringLiteral("$(X)"), false);
        // The same parameter was published while it held a literal; a reference such as $(X) turns
        // that answer around, so it depends on the value as well as on the definition.
        QVERIFY(p->isParameterReference());
        QVERIFY(!p->isPublished());
    }

    void replacePaths_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // A value may list several paths separated by blanks, with quotes around a path that
        // contains one. Here the second path is not in the map, so it stays and keeps its quotes.
        QTest::newRow("first of two, quoting kept")
            << "/data/a.csv \"/data/my c.csv\"" << "/up/a.csv \"/data/my c.csv\"";
        // The quotes belong to the path that was replaced and go with it; the new path has no
        // blank and is written without them.
        QTest::newRow("quoted one replaced") << "\"/data/my b.csv\"" << "/up/b.csv";
        QTest::newRow("relative: the workspace's folder") << "in/c.csv" << "/up/c.csv";
        // Cleaning the dots gives in/c.csv, which resolves to /work/ws/in/c.csv, the same key as
        // in the row above.
        QTest::newRow("relative with dots") << "./in/../in/c.csv" << "/up/c.csv";
        // The two blanks between the paths survive, which shows that a value without a match is
        // returned as it stood and not split and joined again.
        QTest::newRow("no match: as written") << "\"/data/z.csv\"  other.csv" << "\"/data/z.csv\"  other.csv";
        // The value is decoded and unquoted to /data/my b.csv for the lookup, and the result is
        // encoded again, so each slash comes out as <solidus>.
        QTest::newRow("encoded: written encoded") << "<quote>/data/my<space>b.csv<quote>" << "<solidus>up<solidus>b.csv";
        // Once one path matches, the whole value is encoded anew: the second path is not replaced,
        // but its plain slashes become <solidus> too.
        QTest::newRow("encoded, one of two") << "/data/a.csv<space><quote>/data/x<space>y.csv<quote>"
                                            << "<solidus>up<solidus>a.csv<space><quote><solidus>data<solidus>x<space>y.csv<quote>";
    }

    void replacePaths()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        SrpWorkspace w;
        std::unique_ptr<QZYVServerResource::TLParameter> p(w.file(QStringLiteral("DATA"), value));
        // Keys are absolute paths without quotes or encoding, so a stored value has to be decoded,
        // split, unquoted and resolved before it can be looked up.
        const QHash<QString, QString> map{{QStringLiteral("/data/a.csv"), QStringLiteral("/up/a.csv")},
                                          {QStringLiteral("/data/my b.csv"), QStringLiteral("/up/b.csv")},
                                          {QStringLiteral("/work/ws/in/c.csv"), QStringLiteral("/up/c.csv")},
                                          // A relative key is no path of the workspace's.
                                          {QStringLiteral("other.csv"), QStringLiteral("/up/other.csv")}};
        QCOMPARE(p->replaceResourcePaths(map), written);
        QCOMPARE(w.t->getParameterValue(QStringLiteral("DATA")), written);
    }

    // Only the cells of the columns that read files are paths: a column that supports reading, or one
    // the run reads and writes (access mode 2, as the column's definition says in its stored form); a
    // write-only column stays as it is.
    void tableColumns_data()
    {
        QTest::addColumn<QString>("second"); // the second column's file settings, as stored
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("inputs");
        // Blanks separate rows and commas separate cells. The first cell of each row belongs to IN
        // and is replaced, the second to OUT and stays, so each row yields one input.
        QTest::newRow("write-only") << R"({"supportsRead": false})" << "/u/a.csv,/d/a.csv /u/b.csv,/d/b.csv"
                                    << QStringList{"/d/a.csv", "/d/b.csv"};
        QTest::newRow("written, said so") << R"({"supportsRead": false, "accessMode": 1})"
                                          << "/u/a.csv,/d/a.csv /u/b.csv,/d/b.csv" << QStringList{"/d/a.csv", "/d/b.csv"};
        // Inputs are listed row by row and duplicates are kept, hence each path appears twice.
        QTest::newRow("read and written") << R"({"supportsRead": false, "accessMode": 2})"
                                          << "/u/a.csv,/u/a.csv /u/b.csv,/u/b.csv"
                                          << QStringList{"/d/a.csv", "/d/a.csv", "/d/b.csv", "/d/b.csv"};
    }
    void tableColumns()
    {
        QFETCH(QString, second);
        QFETCH(QString, written);
        QFETCH(QStringList, inputs);
        SrpWorkspace w;
        TableSettings table;
        // IN reads in every data row, so the rows differ only in the settings of OUT.
        table.columns.emplace_back(srpFileColumn(QStringLiteral("IN"), true));
        const QString column = QStringLiteral(R"({"name": "OUT", "prompt": "Out", "valueType": "string", "file": %1})")
                                   .arg(second);
        QString error;
        const std::optional<Parameter> out =
            ui::param::def::json::parameterFromJson(QJsonDocument::fromJson(column.toUtf8()).object(), &error);
        // Parsing gives an empty optional on failure; the check returns before the result is
        // dereferenced below and reports the parser's error text.
        QVERIFY2(out, qPrintable(error));
        table.columns.emplace_back(*out);
        w.t->setFullParameterDefinition(Parameter(QStringLiteral("FILES"), table, QStringLiteral("Files")));
        // Both cells of a row hold the same path, so whether a cell was replaced depends on its
        // column alone.
        w.t->setParameterValue(QStringLiteral("FILES"), QStringLiteral("/d/a.csv,/d/a.csv /d/b.csv,/d/b.csv"), false);
        QZYVServerResource::TLParameter p(TLParameterOwnerEntry(w.t, QStringLiteral("FILES")));
        QVERIFY(p.isTable());
        QCOMPARE(p.getTableInputParameterValues(), inputs);
        QCOMPARE(p.replaceResourcePaths({{"/d/a.csv", "/u/a.csv"}, {"/d/b.csv", "/u/b.csv"}}), written);
    }

    // A conditional value gets the paths of the values it may take replaced, its conditions kept; a
    // definition that allows no conditional values reads the same text as paths, none of which match.
    void conditionalValues_data()
    {
        QTest::addColumn<bool>("allowsConditionals");
        QTest::addColumn<QString>("thenValue");
        QTest::addColumn<QString>("elseValue");
        QTest::newRow("both values replaced, quoting with them") << true << "/up/a.csv" << "/up/b.csv";
        QTest::newRow("not a conditional parameter") << false << "/data/a.csv" << "\"/data/my b.csv\"";
    }
    void conditionalValues()
    {
        QFETCH(bool, allowsConditionals);
        QFETCH(QString, thenValue);
        QFETCH(QString, elseValue);
        SrpWorkspace w;
        Parameter definition(QStringLiteral("DATA"), FileSettings::makeDefault(), QStringLiteral("Data"));
        if (allowsConditionals) {
            // The "not a conditional parameter" row skips this block and keeps the default
            // definition, while the stored value is identical in both rows.
            definition.setSupportedValueTypes(Parameter::Literal | Parameter::ConditionalValue);
            ui::param::def::ExpressionSettings expression;
            expression.set_supportsConditionals(true);
            definition.setExpressionSettings(expression);
        }
        w.t->setFullParameterDefinition(definition);
        // The condition contains /data/a.csv, which is also a key of the map, so replacing paths
        // throughout the text would alter it; the comparison of the pairs requires it to come
        // through unchanged.
        const QString condition = QStringLiteral(R"({"$equals":{"parameter":"MODE","value":"/data/a.csv"}})");
        // The pair with an empty condition is the else value; its path has a blank and is
        // therefore quoted.
        const QString value = ui::param::def::conditionPairsToString(
            {{condition, QStringLiteral("/data/a.csv")}, {QString(), QStringLiteral("\"/data/my b.csv\"")}}, true);
        // Makes sure the text really is conditional, so that a row in which nothing is replaced
        // can be put down to the definition.
        QVERIFY(ui::core::isConditionalExpression(value));
        w.t->setParameterValue(QStringLiteral("DATA"), value, false);
        QZYVServerResource::TLParameter p(TLParameterOwnerEntry(w.t, QStringLiteral("DATA")));
        const QString written = p.replaceResourcePaths(
            {{QStringLiteral("/data/a.csv"), QStringLiteral("/up/a.csv")}, {QStringLiteral("/data/my b.csv"), QStringLiteral("/up/b.csv")}});
        // Splitting the result into pairs compares conditions and values without depending on how
        // the text was put together.
        const QList<QPair<QString, QString>> pairs = ui::param::def::conditionStringToPairs(written);
        QCOMPARE(pairs, (QList<QPair<QString, QString>>{{condition, thenValue}, {QString(), elseValue}}));
        if (!allowsConditionals)
            QCOMPARE(written, value); // as written, not put together again
    }

    void resourceLists()
    {
        SrpWorkspace w;
        // Only the definition and value that file() sets are wanted here; deleting the handle
        // leaves both on the transformer.
        delete w.file(QStringLiteral("DATA"), QStringLiteral("a.csv"));
        w.t->setFullParameterDefinition(Parameter(QStringLiteral("TEXT"), ui::param::def::TextSettings(), QStringLiteral("Text")));
        TableSettings table;
        // The table is listed as a file resource because of this column, while the text parameter
        // must not be.
        table.columns.emplace_back(srpFileColumn(QStringLiteral("IN"), true));
        w.t->setFullParameterDefinition(Parameter(QStringLiteral("FILES"), table, QStringLiteral("Files")));
        QStringList names;
        for (const TLParameterOwnerEntry& entry : w.doc.getResourceList(ui::param::def::guitype::ParameterResourceType::File))
            names.append(entry.name());
        // Checking for membership leaves the order of the list and further entries in it open.
        QVERIFY(names.contains(QStringLiteral("DATA")));
        QVERIFY(names.contains(QStringLiteral("FILES")));
        QVERIFY(!names.contains(QStringLiteral("TEXT")));
    }

    // The manager gives back every value its parameters wrote when it is reset: the workspace ends as it was.
    void managerRestoresOnReset()
    {
        SrpWorkspace w;
        QZYVServerResourceManager manager;
        QZYVServerResource::TLParameter* a = w.file(QStringLiteral("A"), QStringLiteral("/d/a.csv"));
        QZYVServerResource::TLParameter* b = w.file(QStringLiteral("B"), QStringLiteral("/d/b.csv"));
        // The first list is reported as file parameters and the second as connection parameters. B
        // is defined as a file parameter too, so the grouping follows the lists passed in and not
        // the definitions.
        manager.reset({a}, {b}, true);
        QVERIFY(manager.uploadResources());
        QCOMPARE(manager.fileParameters(), (QList<QZYVServerResource::IParameter*>{a}));
        QCOMPARE(manager.connectionParameters(), (QList<QZYVServerResource::IParameter*>{b}));
        // The change is made on the handle and not through the manager, which must still be able
        // to take it back.
        a->replaceResourcePaths({{"/d/a.csv", "/u/a.csv"}});
        b->removeSystemMacros();
        QCOMPARE(w.t->getParameterValue(QStringLiteral("A")), QStringLiteral("/u/a.csv"));
        QZYVServerResource::TLParameter* again = w.file(QStringLiteral("C"), QStringLiteral("c"));
        // Taking on a new set first restores the values of the old one: A returns from /u/a.csv to
        // /d/a.csv.
        manager.reset({again}, {}, false);
        QCOMPARE(w.t->getParameterValue(QStringLiteral("A")), QStringLiteral("/d/a.csv"));
        QCOMPARE(w.t->getParameterValue(QStringLiteral("B")), QStringLiteral("/d/b.csv"));
        QCOMPARE(manager.fileParameters().size(), 1);
        again->updateValue(QStringLiteral("changed"));
        // Values can also be restored without a reset; the result is the number of parameters put
        // back, here only C.
        QCOMPARE(manager.restoreValues(), 1);
        QCOMPARE(w.t->getParameterValue(QStringLiteral("C")), QStringLiteral("c"));
        // Leaves the manager without parameters while the workspace they refer to still exists.
        manager.reset({}, {}, false);
    }
};

ZYV_TEST_MAIN(TestServerResourceParameter)
#include "tst_serverresourceparameter.moc"
