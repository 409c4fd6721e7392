/*
 * Checks the transformer catalogue through its process-wide manager: loading, version choice, read
 * errors, aliases, upgrades, change logs, reloading and deletion. Since the tests share the one
 * TransformerMgr instance, init points it back at the fixture folders and reloads before each
 * test, so a test may switch folders or clear the errors without putting them back. Pointers
 * obtained through get lead to the catalogue's own read-only objects, while getTransformerCopy and
 * clone give the test an object that it owns and may change. The expected lists and counts mirror
 * the fixtures, so a new or changed fixture file usually means updating several tests together.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "catalogue/compoundtransformercfg.h"
#include "catalogue/externaltransformernetwork.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformerdefinition.h"
#include "catalogue/transformermgr.h"

#include <params/modelform.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>

// The transformer catalogue over small fixture folders: a bundled catalogue with good and bad
// definitions, and a user folder of custom transformer files.
class TestTransformerMgr : public QObject
{
    Q_OBJECT

    TransformerMgr& mgr() { return TransformerMgr::instance(); }
    QString bundled() const { return zyvtest::dataDir() + QStringLiteral("/fixtures/catalogue"); }
    QString user() const { return zyvtest::dataDir() + QStringLiteral("/fixtures/user"); }

    // Gives the catalogue's own object, or null when the name or the exact version is not there.
    // The tests look a transformer up again after each reload instead of holding on to an earlier
    // pointer.
    const TransformerCfg* get(const QString& name, int version = ITransformerMgr::NEWEST_VERSION)
    {
        return mgr().getTransformer(name, version);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one. The
    // folders have to be set first, because the reload reads whichever folders are current at that
    // moment.
    void init()
    {
        mgr().setFolders(bundled(), user());
        mgr().reloadTransformers();
    }

    void loadsBundledAndUserDefinitions()
    {
        const QStringList names = mgr().getTransformerNames();
        // Each name appears once, in sorted order, however many versions it has: Alpha has three
        // and RoadCleaner two. Hidden and the deprecated Old are listed as well, while Broken,
        // whose JSON does not parse, is missing.
        QCOMPARE(names, (QStringList{"Alpha", "BadGui", "Beta", "Hidden", "Old", "Partial", "RoadCleaner", "Strange"}));

        const TransformerCfg* beta = get(QStringLiteral("Beta"));
        QVERIFY(beta);
        QCOMPARE(beta->transformerType(), int(TransformerCfg::NativeTransformer));
        QCOMPARE(beta->getFilePath(), bundled() + QStringLiteral("/transformers/Beta.json"));

        // A custom transformer of the user folder: linked, with its network read from the file.
        const auto* road = dynamic_cast<const CompoundTransformerCfg*>(get(QStringLiteral("RoadCleaner")));
        // The cast gives null both for an unknown name and for an object of another class, so this
        // one check covers the two cases.
        QVERIFY(road);
        QCOMPARE(road->transformerType(), int(TransformerCfg::LinkedTransformer));
        QVERIFY(road->isLinked() && road->isEmbeddable());
        QCOMPARE(road->getTransformerFile(), user() + QStringLiteral("/RoadCleaner.zqx"));
        QCOMPARE(road->getGUID(), QStringLiteral("road-cleaner-guid"));
        // The comma belongs to the name: "Roads, Streets" is one category. A reader that split the
        // list at every comma would give three entries here instead of two.
        QCOMPARE(road->getCategories(), (QStringList{"Geometries", "Roads, Streets"}));
        // The description comes back as one entry per line. The network holds the same text as a
        // single string joined by a newline, as copiesAreIndependent shows.
        QCOMPARE(road->getDescription(), (QStringList{"Removes spikes", "and short gaps"}));
        QCOMPARE(road->getInputTags(), (QStringList{"INPUT", "SUPPLIER"}));
        // An optional input is listed twice, once among all the inputs and once here, so the
        // optional list is a subset and not a separate set of ports.
        QCOMPARE(road->getOptionalInputTags(), QStringList{"SUPPLIER"});
        QCOMPARE(road->getOutputTags(), (QStringList{"OUTPUT", "<REJECTED>"}));
        QCOMPARE(road->getParameterValue(QStringLiteral("TOLERANCE")), QStringLiteral("0.5"));
        QCOMPARE(road->requiredPythonCompatibility(), QStringLiteral("311"));
        QVERIFY(road->pythonCompatibilityApplies());
        const CompoundTransformerNetwork* network = road->getNetwork();
        QVERIFY(network);
        QCOMPARE(network->getName(), QStringLiteral("RoadCleaner"));
        QCOMPARE(network->property(QStringLiteral("USAGE")), QStringLiteral("<p>Connect roads.</p>"));
        // The Python setting and the tolerance are reachable both from the configuration and from
        // its network, and the two have to agree.
        QCOMPARE(network->parameterValue(QStringLiteral("PYTHON_COMPATIBILITY")), QStringLiteral("311"));
        QCOMPARE(network->parameterValue(QStringLiteral("TOLERANCE")), QStringLiteral("0.5"));
        // An unknown property is no error. The comparison treats a null and an empty string as
        // equal, so either would pass.
        QCOMPARE(network->property(QStringLiteral("MISSING")), QString());

        // Files of other kinds in the user folder are not definitions.
        QVERIFY(!mgr().transformerExists(QStringLiteral("notes"), ITransformerMgr::NEWEST_VERSION));
    }

    // Qt Test runs this slot first and then calls selectsVersions once for each row. In the
    // expected column -1 means that nothing is found, whereas in the version column the same
    // number, NEWEST_VERSION, asks for the newest one.
    void selectsVersions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("expected"); // -1: none

        QTest::newRow("newest") << "Alpha" << int(ITransformerMgr::NEWEST_VERSION) << 3;
        QTest::newRow("middle") << "Alpha" << 2 << 2;
        QTest::newRow("oldest") << "Alpha" << 1 << 1;
        // A numbered request has to match exactly. Alpha goes up to 3, so asking for 4 finds
        // nothing and does not fall back to 3.
        QTest::newRow("too new") << "Alpha" << 4 << -1;
        // Zero is an ordinary number that no definition has; it is not another way to ask for the
        // newest version.
        QTest::newRow("zero") << "Alpha" << 0 << -1;
        QTest::newRow("unknown name") << "Gamma" << int(ITransformerMgr::NEWEST_VERSION) << -1;
        QTest::newRow("names are case-sensitive") << "alpha" << int(ITransformerMgr::NEWEST_VERSION) << -1;
        QTest::newRow("custom newest") << "RoadCleaner" << int(ITransformerMgr::NEWEST_VERSION) << 2;
        QTest::newRow("custom older") << "RoadCleaner" << 1 << 1;
        // The faulty newer version of BadGui is dropped, so the newest one is counted among those
        // that loaded, which leaves 1.
        QTest::newRow("bad newest version left out") << "BadGui" << int(ITransformerMgr::NEWEST_VERSION) << 1;
        QTest::newRow("bad section left out") << "Partial" << 2 << -1;
    }

    // Asks the same question in two ways, by fetching the configuration and by transformerExists,
    // so that the two lookups cannot drift apart for any row.
    void selectsVersions()
    {
        QFETCH(QString, name);
        QFETCH(int, version);
        QFETCH(int, expected);
        const TransformerCfg* cfg = get(name, version);
        QCOMPARE(cfg ? cfg->getVersion() : -1, expected);
        QCOMPARE(mgr().transformerExists(name, version), expected != -1);
    }

    // The first entry of the version list and currentTransformerVersion have to name the same
    // version, 3 for Alpha. For an unknown name the current version is -1.
    void listsVersionsNewestFirst()
    {
        QCOMPARE(mgr().getTransformerVersions(QStringLiteral("Alpha")), (QList<int>{3, 2, 1}));
        QCOMPARE(mgr().currentTransformerVersion(QStringLiteral("Alpha")), 3);
        QCOMPARE(mgr().currentTransformerVersion(QStringLiteral("Gamma")), -1);
        // Pointers are compared here, so the lookup by GUID has to end at the very object that the
        // lookup by name gives, not at an equal copy.
        QCOMPARE(mgr().getTransformerWithGUID(QStringLiteral("alpha-guid-1")), get(QStringLiteral("Alpha")));
        QCOMPARE(mgr().getTransformerWithGUID(QStringLiteral("road-cleaner-guid")), get(QStringLiteral("RoadCleaner")));
        // An empty GUID finds nothing; otherwise it could match a definition that simply has no
        // GUID.
        QVERIFY(!mgr().getTransformerWithGUID(QString()));
    }

    // The file column starts with "user/" for the user folder and is relative to the bundled
    // folder otherwise. The message column holds only a part of the expected text.
    void reportsReadErrorsWithFileAndLine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        QTest::newRow("json syntax") << "transformers/Broken.json" << 8 << "JSON syntax error";
        QTest::newRow("malformed GUI line") << "transformers/BadGui.json" << 10 << "GUI CHOICE";
        // An unknown category is reported, yet it does not cost the transformer its place: Strange
        // is still loaded and even listed under Nowhere.
        QTest::newRow("unknown category") << "transformers/Strange.json" << 4 << "Unknown category 'Nowhere'";
        QTest::newRow("unknown statement in a section") << "user/Partial.zqx" << 7 << "Unknown statement 'SPARKLE'";
        // The clash concerns the file as a whole, so the error carries -1 in place of a line
        // number.
        QTest::newRow("name of a catalogue transformer") << "user/Beta.zqx" << -1 << "already defined";
    }

    // Passes when one single error matches the file, the line and the message together; matches
    // spread over several errors do not count.
    void reportsReadErrorsWithFileAndLine()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, message);
        // Dropping four characters keeps the slash: "user/Beta.zqx" becomes "/Beta.zqx", which is
        // then appended to the user folder. The bundled folder needs a slash of its own.
        const QString path =
            file.startsWith(QLatin1String("user/")) ? user() + file.mid(4) : bundled() + QLatin1Char('/') + file;
        const QList<TransformerReadError> errors = mgr().transformerReadErrors();
        // Collects every reported error in readable form, so that a failing row shows what was
        // reported instead of only that nothing matched.
        QStringList seen;
        bool found = false;
        for (const TransformerReadError& error : errors) {
            seen.append(
                QStringLiteral("%1:%2 %3").arg(error.file).arg(error.line).arg(error.messages.join(QLatin1Char(';'))));
            if (error.file == path && error.line == line && error.messages.join(QLatin1Char(' ')).contains(message))
                found = true;
        }
        QVERIFY2(found, qPrintable(seen.join(QLatin1Char('\n'))));
    }

    // The five errors are the five rows of reportsReadErrorsWithFileAndLine, one for each bad
    // file. An extra error from any fixture, or a problem reported twice, breaks the count.
    void badDefinitionsDoNotStopTheOthers()
    {
        // Every bad file or section is reported, and every good definition is still there.
        QCOMPARE(mgr().transformerReadErrors().size(), 5);
        // A fault costs only the version that it stands in: Partial loses version 2 and keeps
        // version 1, and BadGui likewise keeps its version 1.
        QVERIFY(get(QStringLiteral("Partial"), 1));
        QVERIFY(get(QStringLiteral("BadGui"), 1));
        QVERIFY(get(QStringLiteral("Strange")));
        // A syntax error leaves nothing of the file to use, so no version of Broken exists.
        QVERIFY(!mgr().transformerExists(QStringLiteral("Broken"), ITransformerMgr::NEWEST_VERSION));
        // The catalogue's Beta wins over the user file of the same name.
        QCOMPARE(get(QStringLiteral("Beta"))->transformerType(), int(TransformerCfg::NativeTransformer));

        // Clearing empties the list of errors only. The definitions stay loaded, so a caller may
        // show the errors once and then drop them.
        mgr().clearTransformerReadErrors();
        QVERIFY(mgr().transformerReadErrors().isEmpty());
        QVERIFY(get(QStringLiteral("Alpha")));
    }

    void visibleTransformersAndCategories()
    {
        // Hidden and Old are the two names that getTransformerNames lists and this call leaves
        // out.
        QCOMPARE(mgr().getVisibleTransformers(),
                 (QStringList{"Alpha", "BadGui", "Beta", "Partial", "RoadCleaner", "Strange"}));
        // Categories come from the visible transformers. Nowhere is listed because Strange uses
        // it, although it was reported as unknown, and Workflow/Control is missing because nothing
        // visible belongs to it.
        QCOMPARE(mgr().getCategories(), (QStringList{"Filters", "Geometries", "Nowhere", "Roads, Streets"}));
        // Members from both folders are merged: Beta is bundled and RoadCleaner comes from the
        // user folder.
        QCOMPARE(mgr().getCategoryTransformers(QStringLiteral("Geometries")), (QStringList{"Beta", "RoadCleaner"}));
        QVERIFY(mgr().getCategoryTransformers(QStringLiteral("Workflow/Control")).isEmpty()); // only hidden members

        QCOMPARE(mgr().getLocalizedCategoryName(QStringLiteral("Workflow/Control")),
                 QStringLiteral("Workflow/Control"));
        // A name that leads to no other category is returned as it came, as "All" is on the next
        // line, so callers need no special case for it.
        QCOMPARE(mgr().getCategoryNameFromLocalizedCategoryName(QStringLiteral("Filters")), QStringLiteral("Filters"));
        QCOMPARE(mgr().getCategoryNameFromLocalizedCategoryName(QStringLiteral("All")), QStringLiteral("All"));
        // A nested category's folder shows its last part only: it leads back to the whole category.
        QCOMPARE(mgr().getCategoryNameFromLocalizedCategoryName(QStringLiteral("Control")),
                 QStringLiteral("Workflow/Control"));
        // Only a whole part after a slash counts. "ontrol" also ends "Workflow/Control", but a
        // plain comparison of endings would wrongly turn it into that category.
        QCOMPARE(mgr().getCategoryNameFromLocalizedCategoryName(QStringLiteral("ontrol")), QStringLiteral("ontrol"));
        QCOMPARE(mgr().getLocalizedCategoryDesc(QStringLiteral("Filters")),
                 QStringLiteral("Route features by condition."));
        // Nowhere is used by a transformer but unknown to the category list, so its description is
        // empty.
        QCOMPARE(mgr().getLocalizedCategoryDesc(QStringLiteral("Nowhere")), QString());
    }

    // One lookup serves aliases and replaced names alike. An unknown name gives an empty string,
    // not the name itself, so callers can tell that there was no match.
    void aliases()
    {
        QCOMPARE(mgr().getTransformerNameFromAlias(QStringLiteral("BetaAlias")), QStringLiteral("Beta"));
        // A deprecated transformer's name leads to the one that replaces it.
        QCOMPARE(mgr().getTransformerNameFromAlias(QStringLiteral("Old")), QStringLiteral("Beta"));
        QCOMPARE(mgr().getTransformerNameFromAlias(QStringLiteral("Nobody")), QString());
        QVERIFY(get(QStringLiteral("Old"))); // still there for old workspaces
    }

    void iteratesOverEveryTransformer()
    {
        QStringList walked;
        // The position of the walk is kept inside the manager and shared by all its callers.
        // Without the restart the walk would begin wherever an earlier one had stopped.
        mgr().restartTransformerIteration();
        while (const TransformerCfg* cfg = mgr().getNextTransformer())
            walked.append(cfg->getName() + QString::number(cfg->getVersion()));
        // The walk yields one configuration per name, the newest version, in the order of the
        // names. Alpha therefore shows up once as "Alpha3", not three times.
        QCOMPARE(
            walked,
            (QStringList{"Alpha3", "BadGui1", "Beta1", "Hidden1", "Old1", "Partial1", "RoadCleaner2", "Strange1"}));
        // The loop has already used up the first null. Asking once more shows that the walk stays
        // at its end and does not start over.
        QVERIFY(!mgr().getNextTransformer());
    }

    void copiesAreIndependent()
    {
        std::unique_ptr<TransformerCfg> copy =
            mgr().getTransformerCopy(QStringLiteral("Beta"), ITransformerMgr::NEWEST_VERSION);
        QVERIFY(copy);
        copy->setParameterValue(QStringLiteral("LABEL"), QStringLiteral("changed"));
        // The identifier and the XFORMER_NAME parameter are two views of one value, so setting the
        // identifier must show up in the parameter, as checked below.
        copy->setIdentifier(QStringLiteral("Beta_2"));
        QCOMPARE(get(QStringLiteral("Beta"))->getParameterValue(QStringLiteral("LABEL")), QString());
        // Until it is changed, a configuration's identifier is the plain name of the transformer.
        QCOMPARE(get(QStringLiteral("Beta"))->getIdentifier(), QStringLiteral("Beta"));
        QCOMPARE(copy->getParameterValue(QStringLiteral("XFORMER_NAME")), QStringLiteral("Beta_2"));

        // Cloning through the base class has to keep the actual class; otherwise the cast below
        // gives null and the network is lost.
        std::unique_ptr<TransformerCfg> road = get(QStringLiteral("RoadCleaner"))->clone();
        auto* compound = dynamic_cast<CompoundTransformerCfg*>(road.get());
        QVERIFY(compound);
        // The network must be copied along with the configuration. If the clone merely pointed to
        // the same network, this change would appear in the catalogue's own RoadCleaner.
        compound->getNetwork()->setProperty(QStringLiteral("DESCRIPTION"), QStringLiteral("mine"));
        const auto* original = dynamic_cast<const CompoundTransformerCfg*>(get(QStringLiteral("RoadCleaner")));
        QCOMPARE(original->getNetwork()->property(QStringLiteral("DESCRIPTION")),
                 QStringLiteral("Removes spikes\nand short gaps"));
    }

    // Each row sets OLD_MODE on version 1 and names the MODE expected on version 3: "a" becomes
    // FAST and "b" becomes SLOW, while "c", which the mapping does not know, passes through
    // unchanged.
    void upgradesCarryValuesThroughEveryVersion_data()
    {
        QTest::addColumn<QString>("oldMode");
        QTest::addColumn<QString>("mode");
        QTest::newRow("mapped a") << "a"
                                  << "FAST";
        QTest::newRow("mapped b") << "b"
                                  << "SLOW";
        QTest::newRow("unmapped value kept") << "c"
                                             << "c";
    }

    // Starts from a copy of version 1 and upgrades it in a single call. The mappings of the
    // versions in between take part too, which is why THRESHOLD ends as 7.
    void upgradesCarryValuesThroughEveryVersion()
    {
        QFETCH(QString, oldMode);
        QFETCH(QString, mode);
        std::unique_ptr<TransformerCfg> cfg = mgr().getTransformerCopy(QStringLiteral("Alpha"), 1);
        cfg->setIdentifier(QStringLiteral("Alpha_4"));
        cfg->setParameterValue(QStringLiteral("OLD_MODE"), oldMode);
        QVERIFY(cfg->needsUpgrade());
        QCOMPARE(cfg->upgradeTransformerName(), QStringLiteral("Alpha"));

        // The object itself changes from version 1 to version 3, so references to it stay valid
        // and the identifier that the user gave it is kept.
        QVERIFY(cfg->upgradeInPlace());
        QCOMPARE(cfg->getVersion(), 3);
        QVERIFY(cfg->isUpgraded());
        QVERIFY(!cfg->needsUpgrade());
        QCOMPARE(cfg->getParameterValue(QStringLiteral("MODE")), mode);
        // Version 2's mapping sets the threshold its users relied on, not version 3's default.
        QCOMPARE(cfg->getParameterValue(QStringLiteral("THRESHOLD")), QStringLiteral("7"));
        QCOMPARE(cfg->getIdentifier(), QStringLiteral("Alpha_4"));
        // A leftover OLD_MODE value is accepted as long as the parameter is no longer among the
        // names. The check fails only when both the value and the name are still there.
        QVERIFY(!cfg->getParameterValues().contains(QStringLiteral("OLD_MODE"))
                || !cfg->getParameterNames().contains(QStringLiteral("OLD_MODE")));
        // At the newest version the call returns false, which here means that there was nothing to
        // do.
        QVERIFY(!cfg->upgradeInPlace()); // nothing newer
    }

    // The newer configuration is asked and the older one is passed in. The result maps an old port
    // name to its new names, so IN leads to INPUT; true asks for inputs and false for outputs.
    void renamedPortsFollowTheMappings()
    {
        const TransformerCfg* oldest = get(QStringLiteral("Alpha"), 1);
        const TransformerCfg* newest = get(QStringLiteral("Alpha"));
        QCOMPARE(newest->renamedPorts(*oldest, true), (QMap<QString, QStringList>{{"IN", {"INPUT"}}}));
        QCOMPARE(newest->renamedPorts(*oldest, false), (QMap<QString, QStringList>{{"OUT", {"OUTPUT"}}}));
        // No input was renamed between versions 2 and 3, so the map is empty. Ports that keep
        // their names are not listed.
        QVERIFY(newest->renamedPorts(*get(QStringLiteral("Alpha"), 2), true).isEmpty());
    }

    // The target here is another transformer, not a higher number: both Old and Beta stand at
    // version 1, so needsUpgrade cannot rest on comparing versions alone.
    void deprecatedTransformerUpgradesToItsReplacement()
    {
        std::unique_ptr<TransformerCfg> cfg = mgr().getTransformerCopy(QStringLiteral("Old"), 1);
        cfg->setParameterValue(QStringLiteral("CAPTION"), QStringLiteral("kept caption"));
        QCOMPARE(cfg->upgradeTransformerName(), QStringLiteral("Beta"));
        QVERIFY(cfg->needsUpgrade());
        QVERIFY(cfg->upgradeInPlace());
        QCOMPARE(cfg->getName(), QStringLiteral("Beta"));
        // The value moves from CAPTION to LABEL along with the change of transformer, so what the
        // user typed is not lost.
        QCOMPARE(cfg->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("kept caption"));
    }

    void configurationAnswersItsQueries()
    {
        std::unique_ptr<TransformerCfg> cfg =
            mgr().getTransformerCopy(QStringLiteral("Alpha"), ITransformerMgr::NEWEST_VERSION);
        // The names come in a fixed order with XFORMER_NAME first, and the comparison is sensitive
        // to that order.
        QCOMPARE(cfg->getParameterNames(), (QStringList{"XFORMER_NAME", "MODE", "THRESHOLD", "TARGET"}));
        QVERIFY(cfg->isParameterSetToDefault(QStringLiteral("THRESHOLD")));
        // The default is 5, as queryFormCarriesTheValues shows, so 9 is a real departure from it.
        cfg->setParameterValue(QStringLiteral("THRESHOLD"), QStringLiteral("9"));
        QVERIFY(!cfg->isParameterSetToDefault(QStringLiteral("THRESHOLD")));

        // Data viewing and folders resolve references to the current values.
        cfg->setParameterValue(QStringLiteral("TARGET"), QStringLiteral("/data/out.csv"));
        QVERIFY(cfg->outputSupportsDataViewing(QStringLiteral("SUMMARY")));
        QVERIFY(!cfg->outputSupportsDataViewing(QStringLiteral("OUTPUT")));
        // DATASET repeats the path that TARGET was given just above. The setting is worked out
        // when asked for, so TARGET has to be set first.
        QCOMPARE(cfg->inspectionSettings(QStringLiteral("SUMMARY")),
                 (QHash<QString, QString>{{"FORMAT", "CSV"}, {"DATASET", "/data/out.csv"}}));
        QVERIFY(cfg->supportsOpenFolder());
        QCOMPARE(cfg->openFolderSettings(QStringLiteral("OUTPUT")).value(QStringLiteral("PATH")),
                 QStringLiteral("/data/out.csv"));

        // Values that a user must fix are reported, one a line.
        QString problems;
        QVERIFY(cfg->validateParameters(problems));
        // Two values are spoiled at once, a word where a number belongs and a choice with the
        // wrong case, so that the report must list both and not stop at the first.
        cfg->setParameterValue(QStringLiteral("THRESHOLD"), QStringLiteral("many"));
        cfg->setParameterValue(QStringLiteral("MODE"), QStringLiteral("Fast")); // the text, not the value
        QVERIFY(!cfg->validateParameters(problems));
        QCOMPARE(problems.split(QLatin1Char('\n')).size(), 2);
        // What the reference will stand for is not known at this point, so it has to pass even
        // where a number is expected.
        cfg->setParameterValue(QStringLiteral("THRESHOLD"), QStringLiteral("$(LIMIT)")); // a reference is not judged
        cfg->setParameterValue(QStringLiteral("MODE"), QStringLiteral("SLOW"));
        QVERIFY(cfg->validateParameters(problems));

        // Edit bracketing tells whether anything changed.
        cfg->beginEdit();
        QVERIFY(!cfg->endEdit());
        // MODE stands at SLOW from the validation above, so writing FAST is a real change. Setting
        // the value that it already has would not prove anything here.
        cfg->beginEdit();
        cfg->setParameterValue(QStringLiteral("MODE"), QStringLiteral("FAST"));
        QVERIFY(cfg->endEdit());
    }

    // The form shows values set by the caller, defaults for the rest, and the identifier under
    // XFORMER_NAME. THRESHOLD was not touched, so the form has its default of 5.
    void queryFormCarriesTheValues()
    {
        std::unique_ptr<TransformerCfg> cfg =
            mgr().getTransformerCopy(QStringLiteral("Alpha"), ITransformerMgr::NEWEST_VERSION);
        cfg->setIdentifier(QStringLiteral("MyAlpha"));
        cfg->setParameterValue(QStringLiteral("MODE"), QStringLiteral("SLOW"));
        // The form comes back as a bare pointer that the caller must free, so it goes straight
        // into a unique_ptr.
        std::unique_ptr<ui::param::model::Form> form(TransformerCfg::getQuery(nullptr, cfg.get()));
        QVERIFY(form);
        QCOMPARE(form->parameterByName(QStringLiteral("MODE"))->value(), QStringLiteral("SLOW"));
        QCOMPARE(form->parameterByName(QStringLiteral("THRESHOLD"))->value(), QStringLiteral("5"));
        QCOMPARE(form->parameterByName(QStringLiteral("XFORMER_NAME"))->value(), QStringLiteral("MyAlpha"));
        // Without a configuration there is nothing to ask about, and the result is null instead of
        // an empty form.
        QVERIFY(!TransformerCfg::getQuery(nullptr, nullptr));
    }

    // The log of version 2 holds the entries of versions 1 and 2 and must not mention the
    // threshold. The keyword carries the name and the version, so each version has a keyword of
    // its own.
    void changeLogListsEveryVersionUpToThisOne()
    {
        const TransformerChangeLog log = get(QStringLiteral("Alpha"), 2)->transformerChangeLog();
        QCOMPARE(log.keyword, QStringLiteral("zqxchanges_Alpha_2"));
        QVERIFY(log.html.contains(QStringLiteral("Mode is chosen by name.")));
        QVERIFY(log.html.contains(QStringLiteral("First version.")));
        QVERIFY(!log.html.contains(QStringLiteral("threshold")));
        const TransformerChangeLog newest = TransformerCfg::transformerChangeLog(get(QStringLiteral("Alpha")));
        QVERIFY(newest.html.contains(QStringLiteral("&lt;b&gt;and&lt;/b&gt;"))); // text, not markup
        // A null configuration is allowed and gives a log with an empty keyword.
        QVERIFY(TransformerCfg::transformerChangeLog(nullptr).keyword.isEmpty());
    }

    // Works in a temporary user folder so that files can be added, rewritten and removed without
    // touching the fixtures. Changes on disk count only after reloadTransformers; loadTransformers
    // does nothing once the catalogue is loaded.
    void reloadReadsTheFoldersAgain()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        mgr().setFolders(bundled(), folder.path());
        mgr().reloadTransformers();
        QVERIFY(!mgr().transformerExists(QStringLiteral("RoadCleaner"), ITransformerMgr::NEWEST_VERSION));
        QVERIFY(QFile::copy(user() + QStringLiteral("/RoadCleaner.zqx"),
                            folder.filePath(QStringLiteral("RoadCleaner.zqx"))));
        QVERIFY(!mgr().transformerExists(QStringLiteral("RoadCleaner"),
                                         ITransformerMgr::NEWEST_VERSION)); // not until reloaded
        mgr().loadTransformers(); // already loaded: no effect
        QVERIFY(!mgr().transformerExists(QStringLiteral("RoadCleaner"), ITransformerMgr::NEWEST_VERSION));
        mgr().reloadTransformers();
        QVERIFY(mgr().transformerExists(QStringLiteral("RoadCleaner"), ITransformerMgr::NEWEST_VERSION));

        // A file rewritten in place, to the same size, is read again; an unchanged one is read as it was.
        const QString path = folder.filePath(QStringLiteral("RoadCleaner.zqx"));
        QByteArray text = zyvtest::readAll(path);
        // Makes sure that there is something to replace. If the fixture's wording changed, the
        // replacement would do nothing and the checks below would fail for a misleading reason.
        QVERIFY(text.contains("Tolerance:"));
        // Both texts are ten characters long, the second thanks to its trailing space, so the size
        // of the file stays the same. A reload that compared sizes alone would miss the change.
        text.replace("Tolerance:", "Toleranz: ");
        QVERIFY(zyvtest::writeAll(path, text));
        mgr().reloadTransformers();
        QVERIFY(get(QStringLiteral("RoadCleaner"))->getGuiLines().join(QLatin1Char('\n')).contains("Toleranz:"));
        // Nothing on disk has changed since the last reload, so this one must still give the new
        // text and not fall back to what was read before the rewrite.
        mgr().reloadTransformers();
        QVERIFY(get(QStringLiteral("RoadCleaner"))->getGuiLines().join(QLatin1Char('\n')).contains("Toleranz:"));
        QVERIFY(QFile::remove(path));
        mgr().reloadTransformers();
        QVERIFY(!mgr().transformerExists(QStringLiteral("RoadCleaner"), ITransformerMgr::NEWEST_VERSION));
    }

    // A categories file of the wrong shape is one error of that file, not one per transformer.
    void wronglyShapedCategoriesAreReportedForTheirFile_data()
    {
        QTest::addColumn<QByteArray>("categories");
        // Here the key is present with the wrong type and in the next row it is absent. Both have
        // to end in the same message.
        QTest::newRow("an object, not a list") << QByteArray(R"({"categories": {"name": "Filters"}})");
        QTest::newRow("no list at all") << QByteArray(R"({"kinds": []})");
    }

    // Builds a small catalogue of its own from a faulty categories file and one good transformer,
    // so that any further error would have to come from that transformer.
    void wronglyShapedCategoriesAreReportedForTheirFile()
    {
        QFETCH(QByteArray, categories);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("transformers")));
        QFile file(folder.filePath(QStringLiteral("categories.json")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(categories) == categories.size());
        // Closing writes out what is still buffered, so the manager reads the complete text.
        file.close();
        QVERIFY(QFile::copy(bundled() + QStringLiteral("/transformers/Alpha.json"),
                            folder.filePath(QStringLiteral("transformers/Alpha.json"))));
        mgr().setFolders(folder.path(), QString());
        mgr().reloadTransformers();
        const QList<TransformerReadError> errors = mgr().transformerReadErrors();
        // One error in all: Alpha must not be reported for an unknown category just because the
        // list of categories could not be read.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].file, folder.filePath(QStringLiteral("categories.json")));
        QVERIFY(errors[0].messages.join(QLatin1Char(' ')).contains(QLatin1String("'categories' must be a list")));
        QVERIFY(get(QStringLiteral("Alpha")));
    }

    // A definition may be deleted only if it is linked and lies in the user's own transformer
    // folder. The same RoadCleaner file is therefore refused in the fixture folder and removed
    // once it is installed in the right one.
    void onlyLinkedDefinitionsOfTheUserFolderAreDeleted()
    {
        // Files outside the user's transformer folder are never deleted.
        QVERIFY(!get(QStringLiteral("RoadCleaner"))->isDeletable());
        QVERIFY(!get(QStringLiteral("RoadCleaner"))->removeDefinition());
        QVERIFY(QFile::exists(user() + QStringLiteral("/RoadCleaner.zqx")));
        QVERIFY(!get(QStringLiteral("Beta"))->isDeletable());

        const QString userFolder = ZYV_userResourceDirectory(ResourceType::Transformer);
        QVERIFY(!userFolder.isEmpty());
        QVERIFY(QDir().mkpath(userFolder));
        const QString installed = userFolder + QStringLiteral("/RoadCleaner.zqx");
        // QFile::copy does not overwrite, so a file left by an interrupted run would make the copy
        // fail. The result is ignored because usually there is nothing to remove.
        QFile::remove(installed);
        QVERIFY(QFile::copy(user() + QStringLiteral("/RoadCleaner.zqx"), installed));
        mgr().setFolders(bundled(), userFolder);
        mgr().reloadTransformers();
        // The test holds a copy, and removing the definition through it deletes the file that the
        // copy was read from.
        std::unique_ptr<TransformerCfg> copy =
            mgr().getTransformerCopy(QStringLiteral("RoadCleaner"), ITransformerMgr::NEWEST_VERSION);
        QVERIFY(copy->isDeletable());
        QVERIFY(copy->removeDefinition());
        QVERIFY(!QFile::exists(installed));
        // The catalogue still reflects the last time it was read, so the check for the missing
        // name comes after a reload.
        mgr().reloadTransformers();
        QVERIFY(!mgr().transformerExists(QStringLiteral("RoadCleaner"), ITransformerMgr::NEWEST_VERSION));
    }

    // With no user folder set, RoadCleaner can only come from the remote file. The reload shows
    // that a remote definition is remembered although its folder is not one of the two that the
    // manager reads.
    void remoteDefinitionsAreMarkedAndSurviveReloads()
    {
        QTemporaryDir package;
        QVERIFY(QDir().mkpath(package.filePath(QStringLiteral("transformers/sub"))));
        const QString file = package.filePath(QStringLiteral("transformers/sub/RoadCleaner.zqx"));
        QVERIFY(QFile::copy(user() + QStringLiteral("/RoadCleaner.zqx"), file));
        mgr().setFolders(bundled(), QString());
        mgr().reloadTransformers();
        // The file also holds version 2. The object returned is the version asked for, not the
        // newest.
        const TransformerCfg* loaded = mgr().loadRemoteTransformer(file, 1);
        QVERIFY(loaded);
        QCOMPARE(loaded->getVersion(), 1);
        QVERIFY(loaded->isRemote());
        mgr().reloadTransformers();
        QVERIFY(get(QStringLiteral("RoadCleaner")) && get(QStringLiteral("RoadCleaner"))->isRemote());
        QCOMPARE(get(QStringLiteral("RoadCleaner"))->getNameForUsageStats(), QStringLiteral("RoadCleaner"));
        QCOMPARE(get(QStringLiteral("Beta"))->getNameForUsageStats(), QStringLiteral("Beta"));
    }

    // Definitions of transformers the catalogue lacks: one per type, version and kind, shared.
    void bareDefinitionsAreSharedPerTypeVersionAndKind()
    {
        // A second request with the same type, version and kind has to give the same shared
        // definition, so comparing the two handles is enough.
        const auto a = TransformerDefinition::bare(QStringLiteral("Missing"), 2, TransformerCfg::NativeTransformer);
        QCOMPARE(TransformerDefinition::bare(QStringLiteral("Missing"), 2, TransformerCfg::NativeTransformer), a);
        QCOMPARE(a->info->name, QStringLiteral("Missing"));
        QCOMPARE(a->number, 2);
        QCOMPARE(a->info->kind, int(TransformerCfg::NativeTransformer));
        QVERIFY(!a->info->visible);
        // Each entry differs from the first in one respect: the version, the kind, or a name one
        // character shorter or longer. The array behind the braces lives as long as the variable,
        // so the loop may walk over it.
        const auto other = {
            TransformerDefinition::bare(QStringLiteral("Missing"), 3, TransformerCfg::NativeTransformer),
            TransformerDefinition::bare(QStringLiteral("Missing"), 2, TransformerCfg::LinkedTransformer),
            TransformerDefinition::bare(QStringLiteral("Missin"), 2, TransformerCfg::NativeTransformer),
            TransformerDefinition::bare(QStringLiteral("Missing2"), 2, TransformerCfg::NativeTransformer),
        };
        for (const auto& d : other)
            QVERIFY(d != a);
        // Asked for again after the others were made, to show that each definition keeps its own
        // kind, number and name.
        const auto linked = TransformerDefinition::bare(QStringLiteral("Missing"), 2, TransformerCfg::LinkedTransformer);
        QCOMPARE(linked->info->kind, int(TransformerCfg::LinkedTransformer));
        QCOMPARE(linked->number, 2);
        QCOMPARE(TransformerDefinition::bare(QStringLiteral("Missin"), 2, TransformerCfg::NativeTransformer)->info->name,
                 QStringLiteral("Missin"));
    }

    void pluginReferenceIsTheSingleton()
    {
        ITransformerMgr& ref = zyv::internal::_v0::statics::detail::PluginStatic<ITransformerMgr>::getRef();
        // The cast brings both sides to the interface type. The address of a base part may differ
        // from that of the whole object, so only pointers of the same type can be compared here.
        QCOMPARE(&ref, static_cast<ITransformerMgr*>(&TransformerMgr::instance()));
        QCOMPARE(ITransformerMgr::NEWEST_VERSION, -1);
    }
};

// The .moc include below is needed because the class with Q_OBJECT is defined in this source file.
// Without it the class's meta-object code would be missing when the program is linked.
ZYV_TEST_MAIN(TestTransformerMgr)
#include "tst_transformermgr.moc"
