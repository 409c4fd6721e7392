/*
 * Loads the shipped catalogue from the source tree once, into the process-wide transformer and
 * format managers, and then has the tests walk through what they hold. Because the tests read this
 * shared state, the loading in initTestCase must come first, and whoever changes a configuration
 * works on a clone. Broad tests go over names, versions and lines and collect or stop at the first
 * mismatch; narrow ones pin single transformers, parameters and formats. Lower bounds on the
 * counts keep a loop over an empty catalogue from passing.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvgeomtypemgr.h"

#include <params/formbuilder.h>
#include <params/guitype.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

// The catalogue that ships with the suite: it loads without a single read error, every definition
// line parses and writes back unchanged, and the cross references between definitions hold.
class TestBundledCatalogue : public QObject
{
    Q_OBJECT

    static QString errorText(const QList<CatalogueReadError>& errors)
    {
        // Makes one line per error from file, line, name and messages, so a failure shows all read
        // errors at once. An error with two messages comes out like "Some.json:12 Name: first;
        // second".
        QStringList lines;
        for (const auto& e : errors)
            lines.append(QStringLiteral("%1:%2 %3: %4")
                             .arg(e.file)
                             .arg(e.line)
                             .arg(e.name, e.messages.join(QStringLiteral("; "))));
        return lines.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    // For both managers the folders are set before the load, since the load has no argument of its
    // own to say where to look.
    void initTestCase()
    {
        const QString bundled = zyvtest::sourceDir() + QStringLiteral("/data/catalogue");
        TransformerMgr::instance().setFolders(bundled, QString());
        TransformerMgr::instance().loadTransformers();
        ui::param::model::FormatUtil::instance().setFolders(bundled, QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }

    // The errors are collected during the loading and only looked at here, so a broken definition
    // fails this test with its file and line while the other tests still run.
    void loadsWithoutReadErrors()
    {
        const auto transformerErrors = TransformerMgr::instance().transformerReadErrors();
        QVERIFY2(transformerErrors.isEmpty(), qPrintable(errorText(transformerErrors)));
        const auto formatErrors = ui::param::model::FormatUtil::instance().readErrors();
        QVERIFY2(formatErrors.isEmpty(), qPrintable(errorText(formatErrors)));
        // An empty or misplaced folder could give no errors either; the minimum number of names
        // rules that out.
        QVERIFY(TransformerMgr::instance().getTransformerNames().size() > 50);
    }

    // Goes through every version, not just the newest, because old versions are still parsed and
    // kept. Writing a line back and comparing it with the source shows that the parser drops or
    // reorders nothing, down to the spaces.
    void everyDefinitionLineParsesAndWritesBack()
    {
        TransformerMgr& mgr = TransformerMgr::instance();
        int lines = 0;
        for (const QString& name : mgr.getTransformerNames()) {
            for (int version : mgr.getTransformerVersions(name)) {
                const TransformerCfg* cfg = mgr.getTransformer(name, version);
                QVERIFY(cfg);
                for (const QString& line : cfg->getGuiLines()) {
                    ++lines;
                    // A definition mixes two kinds of lines. Those that start with "GUI " describe
                    // a parameter's control, and whatever else is there must be a default line.
                    if (line.startsWith(QLatin1String("GUI "))) {
                        const auto type = ui::param::def::guitype::Type::fromGuiLine(line);
                        QVERIFY2(type.isValid(),
                                 qPrintable(
                                     QStringLiteral("%1 v%2: %3 (%4)").arg(name).arg(version).arg(line, type.error())));
                        QCOMPARE(type.getAsString(), line);
                    } else {
                        const auto def = ui::param::def::guitype::DefaultLine::fromLine(line);
                        QVERIFY2(def.has_value(), qPrintable(line));
                        QCOMPARE(def->toLine(), line);
                        // A default has to belong to something: it is a macro, or its name is
                        // among the parameter names, or the configuration knows a type for it. A
                        // misspelt name fails all three.
                        QVERIFY2(
                            def->macro || cfg->getParameterNames().contains(def->name) || cfg->parameterType(def->name),
                            qPrintable(QStringLiteral("%1: default for unknown parameter %2").arg(name, def->name)));
                    }
                }
                // Defaults satisfy the definition's own checks, apart from values a user must give.
                QString problems;
                // The result is left aside on purpose of this check: an untouched definition may
                // well report values that the user has yet to give. Only the two texts below
                // count, as they mean that a default contradicts its own parameter.
                cfg->validateParameters(problems);
                QVERIFY2(!problems.contains(QLatin1String("not one of its choices"))
                             && !problems.contains(QLatin1String("must be a number")),
                         qPrintable(QStringLiteral("%1: %2").arg(name, problems)));
            }
        }
        // Counts lines over all versions, so the loops above are known to have had real work.
        QVERIFY(lines > 300);
    }

    // What a drop-down or list shows of its choices is written for a user: no text of a transformer's or a
    // format's choice joins words with underscores (the value the engine reads may; the display text is
    // given apart, as the choice's first part).
    void choiceTextsAreWords()
    {
        // Gathers the lines of both sources before checking any. Those of transformers come from
        // the loaded configurations, those of formats from the JSON files themselves.
        QStringList lines;
        TransformerMgr& mgr = TransformerMgr::instance();
        for (const QString& name : mgr.getTransformerNames())
            for (int version : mgr.getTransformerVersions(name))
                if (const TransformerCfg* cfg = mgr.getTransformer(name, version))
                    lines += cfg->getGuiLines();
        // Finds GUI lines at any depth without knowing the keys. toArray and toObject give an
        // empty container for a value of another type, so just the fitting loop runs: an object
        // leads to its array, and that to its strings. It is a std::function because a lambda held
        // in an auto variable could not name itself.
        std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& value) {
            if (value.isString() && value.toString().startsWith(QLatin1String("GUI ")))
                lines.append(value.toString());
            for (const QJsonValue& item : value.toArray())
                collect(item);
            for (const QJsonValue& item : value.toObject())
                collect(item);
        };
        const QDir formats(zyvtest::sourceDir() + QStringLiteral("/data/catalogue/formats"));
        const QStringList formatFiles = formats.entryList({QStringLiteral("*.json")});
        // A wrong path would give an empty list and leave the formats unchecked without a word.
        QVERIFY(!formatFiles.isEmpty());
        for (const QString& file : formatFiles)
            collect(QJsonDocument::fromJson(zyvtest::readAll(formats.filePath(file))).object());
        using Kind = ui::param::def::guitype::Kind;
        // Needs a letter on both sides of the underscore: "no_geom" is caught, "LINE_2" is not.
        const QRegularExpression joined(QStringLiteral("[A-Za-z]_[A-Za-z]"));
        QStringList wrong;
        int choices = 0;
        // The const view keeps the loop from detaching the shared list.
        for (const QString& line : std::as_const(lines)) {
            // The transformer lines include default lines, which have no choices to show.
            if (!line.startsWith(QLatin1String("GUI ")))
                continue;
            const auto type = ui::param::def::guitype::Type::fromGuiLine(line);
            const Kind kind = type.info().kind;
            // Of the control kinds, these two are the ones whose choices are checked here.
            if (kind != Kind::Choice && kind != Kind::Listbox)
                continue;
            for (const auto& choice : ui::param::def::guitype::parseChoices(type.getConfig())) {
                ++choices;
                // Tests the display text alone, so a choice whose value has underscores passes as
                // long as its text is given apart.
                if (choice.text.contains(joined))
                    wrong.append(choice.text);
            }
        }
        QVERIFY(choices > 100);
        // The same choice returns in several versions and formats; the message names each wrong
        // text once.
        wrong.removeDuplicates();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Feeds a plugin's style file, which is no part of the loaded catalogue, through the same form
    // builder.
    void rasterizerLineStyleBuildsAForm()
    {
        // The MapnikRasterizer draws new layers with the line style's defaults.
        QFile style(zyvtest::sourceDir() + QStringLiteral("/data/plugins/mapnik/line.zyv"));
        QVERIFY(style.open(QIODevice::ReadOnly | QIODevice::Text));
        ui::param::def::guitype::FormBuilder builder;
        // The builder takes a list of lines. Skipping empty parts drops blank lines and the piece
        // after the last newline.
        builder.add(QString::fromUtf8(style.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        const auto form = builder.buildForm();
        // Asked after buildForm, so problems from adding the lines and from building the form are
        // both covered.
        QVERIFY(builder.errors().isEmpty());
        QCOMPARE(form.parameterNames(ui::param::def::Form::NameFlag::ValueParameters).size(), 5);
        // Default values are texts, so the expected width is "1" and not a number.
        QCOMPARE(builder.defaultValues().value(QStringLiteral("LINE_WIDTH")), QStringLiteral("1"));
    }

    // One row per name, so a missing transformer fails by itself and the rest are still tried.
    void namedTransformersArePresent_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Inspector", "Logger", "Junction", "Terminator", "AttributeManager", "FeatureWriter",
                                 "FeatureReader", "InlineQuerier", "MapnikRasterizer", "PDFPageFormatter", "RCaller",
                                 "VariableSetter", "VariableRetriever", "Creator", "SubDocumentTransformer"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void namedTransformersArePresent()
    {
        QFETCH(QString, name);
        // Asks for the newest version by the constant, so the test need not change when a version
        // is added.
        const TransformerCfg* cfg = TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        QVERIFY(cfg);
        QCOMPARE(cfg->getName(), name);
        // The function returns an int, and QCOMPARE wants the same type on both sides, hence the
        // cast.
        QCOMPARE(cfg->transformerType(), int(TransformerCfg::NativeTransformer));
        QVERIFY(!cfg->getHelpContexts().isEmpty());
        QVERIFY(cfg->getParameterNames().contains(QStringLiteral("XFORMER_NAME")));
        // A new transformer starts out with its own name as the value of XFORMER_NAME, so for
        // "Logger" the value is "Logger".
        QCOMPARE(cfg->getParameterValue(QStringLiteral("XFORMER_NAME")), name);
    }

    // FeatureWriter is listed twice for two parameters, which is why the row names say more than
    // the transformer's name.
    void dynamicInputTransformersHaveTheirParameters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parameter");
        QTest::newRow("InlineQuerier") << "InlineQuerier"
                                       << "TABLE_DEF";
        QTest::newRow("RCaller") << "RCaller"
                                 << "TABLE_DEF";
        QTest::newRow("MapnikRasterizer") << "MapnikRasterizer"
                                          << "MAPNIK_CONFIG";
        QTest::newRow("PDFPageFormatter") << "PDFPageFormatter"
                                          << "PAGE_OBJECTS";
        QTest::newRow("FeatureWriter params") << "FeatureWriter"
                                              << "WRITER_FEATURE_TYPE_PARAMS";
        QTest::newRow("FeatureWriter ports mode") << "FeatureWriter"
                                                  << "OUTPUT_PORTS_MODE";
        QTest::newRow("Creator at end") << "Creator"
                                        << "ATEND";
    }

    void dynamicInputTransformersHaveTheirParameters()
    {
        QFETCH(QString, name);
        QFETCH(QString, parameter);
        const TransformerCfg* cfg = TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        QVERIFY(cfg);
        QVERIFY(cfg->getParameterNames().contains(parameter));
    }

    // Two kinds of reference are followed: each category of a newest version must have a
    // description, and each version that needs an upgrade must reach a state that no longer does.
    void crossReferencesHold()
    {
        TransformerMgr& mgr = TransformerMgr::instance();
        int upgradeable = 0;
        for (const QString& name : mgr.getTransformerNames()) {
            const TransformerCfg* newest = mgr.getTransformer(name, ITransformerMgr::NEWEST_VERSION);
            for (const QString& category : newest->getCategories())
                QVERIFY2(!mgr.getLocalizedCategoryDesc(category).isEmpty(), qPrintable(category));
            for (int version : mgr.getTransformerVersions(name)) {
                const TransformerCfg* cfg = mgr.getTransformer(name, version);
                // Versions that need no upgrade have nothing to prove here, and only the others
                // are counted.
                if (!cfg->needsUpgrade())
                    continue;
                // Counted before the checks and compared at the end, so a needsUpgrade that always
                // said no would be noticed.
                ++upgradeable;
                // Every older version upgrades to a configuration whose values are all known parameters.
                std::unique_ptr<TransformerCfg> copy = cfg->clone();
                // The upgrade changes the object it is called on. It therefore runs on the clone,
                // and the manager's configuration stays as it was for the other tests. A second
                // upgrade must not be needed, so one call has to cover the whole way.
                QVERIFY(copy->upgradeInPlace());
                QVERIFY(!copy->needsUpgrade());
                QString problems;
                // Runs over the parameters of the upgraded copy and wants a value for each, so a
                // parameter that is new in the later version must have been filled in.
                for (const QString& parameter : copy->getParameterNames())
                    QVERIFY(copy->getParameterValues().contains(parameter));
            }
        }
        QVERIFY(upgradeable >= 5);
        // Quick-add search finds transformers by alias.
        QCOMPARE(mgr.getTransformerNameFromAlias(QStringLiteral("CookieCutter")), QStringLiteral("Clipper"));
    }

    // Takes KDQ as the source side and each writer as a target, and tries every generic type on
    // every pair.
    void writerFormatsHaveTypeTablesThatConvert()
    {
        auto& formats = ui::param::model::FormatUtil::instance();
        const QStringList names = formats.formatNames();
        // The formats named here must be there by name; the loop further down takes whatever
        // writers the catalogue has.
        for (const char* required :
             {"CSV", "GEOJSON", "KDQ", "SQLITE3", "POSTGRES", "POSTGIS", "MYSQL", "JSON", "OGCWFS"})
            QVERIFY2(names.contains(QString::fromLatin1(required)), required);
        const auto kdq = ZYVDataTypeMgr::create(QStringLiteral("KDQ"), true);
        QVERIFY(kdq);
        for (const QString& writer : names) {
            // Formats that can only be read have no target types to convert to.
            if (!formats.isWriter(writer))
                continue;
            const auto target = ZYVDataTypeMgr::create(writer, false);
            QVERIFY(target);
            QVERIFY(!target->defaultAttributeTypeName().isEmpty());
            // Every generic type reaches every writer, possibly widened.
            for (const QString& generic : formats.genericTypeNames()) {
                // Generic names contain placeholders, and a conversion needs real sizes:
                // "(width,decimals)" becomes "(10,2)" and "(width)" becomes "(20)". The closing
                // bracket in the second pattern keeps it from touching the first form. The copy is
                // needed because replace edits the string in place.
                const QString concrete = QString(generic)
                                             .replace(QStringLiteral("(width,decimals)"), QStringLiteral("(10,2)"))
                                             .replace(QStringLiteral("(width)"), QStringLiteral("(20)"));
                // An empty result means that no target type was found. The test does not say which
                // type comes back, only that there is one.
                QVERIFY2(!kdq->convert(concrete, target.get()).isEmpty(),
                         qPrintable(writer + QStringLiteral(": ") + concrete));
            }
            const auto geometries = ZYVGeomTypeMgr::create(writer, false);
            QVERIFY(geometries);
            // Data without geometry must have a name in each writer as well.
            QVERIFY2(!geometries->makeFormatSpecific(false, QStringLiteral("zyv_no_geom")).isEmpty(),
                     qPrintable(writer));
        }
    }
};

ZYV_TEST_MAIN(TestBundledCatalogue)
#include "tst_bundledcatalogue.moc"
#include <QFile>
#include <QIODevice>
