/*
 * Exercises the checks made around opening a workspace at several levels: the package dialog's
 * text and links on their own, single controller checks on a document built in memory, opening a
 * file through the controller, and the whole program run as a separate process. Package cases
 * share one folder and one cache, which are emptied or switched off before each case; a test then
 * installs a package folder, reloads the package manager and, where needed, offers an update.
 * Questions are answered from a queue filled beforehand, and the recorded dialogs show what was
 * asked.
 */
#include "zyvtest.h"

#include "documentfixture.h"
#include "zyvscriptedrun.h"

#include "app/workspaceincompatiblepackagesdialog.h"
#include "gallery/qzyvpackageinstaller.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zyvarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace docfixture;
using zyv::pellox_rest_api::Cache;

namespace {

// An installed package folder; unsupportedFrom > 0 makes it incompatible from that build on.
void installPackageFolder(const QString& root, const QString& id, const QString& version, const QString& title,
                          const QStringList& transformers, int unsupportedFrom)
{
    // The identifier serves both as the package's name and as its folder name below the root. A
    // title with markup characters is stored as it is; escaping is left to whoever shows it.
    QJsonObject manifest{{"name", id}, {"version", version}, {"title", title},
                         {"transformers", QJsonArray::fromStringList(transformers)}};
    // With 0 the field is left out, which makes the package compatible with every build.
    if (unsupportedFrom > 0)
        manifest.insert("unsupportedFromBuild", unsupportedFrom);
    QDir().mkpath(QDir(root).filePath(id));
    // A failing QVERIFY returns from this helper only; the failure is recorded while the calling
    // test goes on.
    QVERIFY(zyvtest::writeAll(QDir(root).filePath(id + QStringLiteral("/package.json")), QJsonDocument(manifest).toJson()));
}

// Offers version 2.0 of the package in the catalogue, with its archive in the depot.
void offerUpdate(const QString& id)
{
    // This folder goes away with the function, so the finished archive is read back and written to
    // the depot.
    QTemporaryDir store;
    // Two different hashes are needed. The one in the manifest covers the contents without the
    // manifest, which could not contain its own hash; the one in the catalogue entry covers the
    // bytes of the finished archive.
    const QList<std::pair<QString, QByteArray>> contents{{QStringLiteral("readme.txt"), "new"}};
    const QJsonObject manifest{{"name", id}, {"version", "2.0"}, {"title", "Updated"},
                               {"sha256", QZYVPackageInstaller::contentHash(contents)}};
    const QString archive = store.filePath(QStringLiteral("update.zpkg"));
    QVERIFY(ZYVArchive::create(archive, {{"readme.txt", "new", QString()},
                                         {"manifest.json", QJsonDocument(manifest).toJson(), QString()}},
                               nullptr));
    const QByteArray bytes = zyvtest::readAll(archive);
    const QString depot = Cache::folder() + QStringLiteral("/depot");
    QDir().mkpath(depot);
    QVERIFY(zyvtest::writeAll(depot + QStringLiteral("/update.zpkg"), bytes));
    const QJsonObject entry{{"name", id}, {"version", "2.0"}, {"file", "update.zpkg"},
                            {"sha256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}};
    QVERIFY(zyvtest::writeAll(Cache::folder() + QStringLiteral("/catalogue.json"),
                              QJsonDocument(QJsonObject{{"packages", QJsonArray{entry}}}).toJson()));
    // Switched on last, when both the archive and the catalogue that names it are in place.
    Cache::enable();
}

} // namespace

// What opening a workspace checks once it is read: packages installed in a version this build does not
// support, missing attribute references in old workspaces, and attributes the file had disabled.
class TestLoadChecks : public QObject
{
    Q_OBJECT

    QTemporaryDir packages;

private slots:
    void initTestCase()
    {
        loadCatalogue();
        // Gives the fetcher the real installer, so that following an update link in a test truly
        // replaces the package folder.
        QZYVPelloxFetcher::setPackageInstaller(&QZYVPackageInstaller::install);
    }

    // Removing the package folder deletes the folder itself, so it is made again before the
    // manager is pointed at it. The manager sees it empty here; a test that installs something
    // must call reloadPackages afterwards. Without the catalogue and with the cache off, an update
    // offered by one test is not seen by the next.
    void init()
    {
        resetInteractions();
        QDir(packages.path()).removeRecursively();
        QDir().mkpath(packages.path());
        QZYVPackageManager::instance()->setPackageFolders({packages.path()});
        QFile::remove(Cache::folder() + QStringLiteral("/catalogue.json"));
        Cache::disable();
    }

    // The first two columns are the dialog's two package lists; the others hold pieces its text
    // must and must not contain.
    void dialogLists_data()
    {
        QTest::addColumn<QStringList>("updatable");
        QTest::addColumn<QStringList>("withoutUpdate");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // An update is on offer for this package too, yet no link appears: the dialog goes by the
        // list the package was passed in, not by the catalogue. The title's markup characters come
        // out escaped.
        QTest::newRow("only packages without update")
            << QStringList{} << QStringList{"acme.old"}
            << QStringList{"<li>Old &lt;Tools&gt; &amp; Co (acme.old)</li>", "must be removed from the workspace"}
            << QStringList{"have compatible updates available", "<a "};
        // No folder is installed under this identifier, so there is no title to show.
        QTest::newRow("not installed: the identifier is its name")
            << QStringList{} << QStringList{"acme.gone"} << QStringList{"<li>acme.gone (acme.gone)</li>"} << QStringList{};
        // The first version is read from the installed package, the second from the catalogue.
        QTest::newRow("updatable")
            << QStringList{"acme.old"} << QStringList{}
            << QStringList{"<li>Old &lt;Tools&gt; &amp; Co (acme.old) v1.0 - <a href=\"update://acme.old\">Update to v2.0</a></li>"}
            << QStringList{"must be removed"};
    }

    void dialogLists()
    {
        QFETCH(QStringList, updatable);
        QFETCH(QStringList, withoutUpdate);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The same package and offer are set up for every row, so the rows differ only in the
        // lists they pass.
        installPackageFolder(packages.path(), "acme.old", "1.0", "Old <Tools> & Co", {}, 26000);
        QZYVPackageManager::instance()->reloadPackages();
        offerUpdate(QStringLiteral("acme.old"));
        WorkspaceIncompatiblePackagesDialog dialog(updatable, withoutUpdate, nullptr);
        const QString text = dialog.buildFullText();
        QVERIFY(text.startsWith(QStringLiteral("<b>Workspace Uses Incompatible Package Version</b><br/><br/>")));
        for (const QString& part : present)
            QVERIFY2(text.contains(part), qPrintable(text));
        for (const QString& part : absent)
            QVERIFY2(!text.contains(part), qPrintable(text));
    }

    void updateLinkUpdatesOnlyListedPackages()
    {
        installPackageFolder(packages.path(), "acme.old", "1.0", "Old", {}, 26000);
        QZYVPackageManager::instance()->reloadPackages();
        offerUpdate(QStringLiteral("acme.old"));
        WorkspaceIncompatiblePackagesDialog dialog({"acme.old"}, {}, nullptr);
        const QString before = dialog.text();
        // Links are followed by calling the slot directly. One with another scheme and one naming
        // a package outside the dialog's list must both change nothing, neither the text nor the
        // installed version.
        dialog.onLinkActivated(QStringLiteral("https://example.org/acme.old"));
        dialog.onLinkActivated(QStringLiteral("update://acme.other"));
        QCOMPARE(dialog.text(), before);
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.old")), QStringLiteral("1.0"));

        dialog.onLinkActivated(QStringLiteral("update://acme.old"));
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.old")), QStringLiteral("2.0"));
        // The line still names v1.0, the version replaced, although 2.0 is installed by now. The
        // link is gone, so the update cannot be started twice.
        QVERIFY2(dialog.text().contains(QStringLiteral("<li>Old (acme.old) v1.0 - Updated to v2.0</li>")),
                 qPrintable(dialog.text()));
        QVERIFY(!dialog.text().contains(QStringLiteral("<a ")));
    }

    // An empty answer means that no question is expected and none is queued.
    void incompatiblePackagesAskBeforeOpening_data()
    {
        QTest::addColumn<bool>("incompatible");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("compatible: no question") << false << "" << true;
        QTest::newRow("continue") << true << "Continue" << true;
        QTest::newRow("cancel") << true << "Cancel" << false;
    }

    void incompatiblePackagesAskBeforeOpening()
    {
        QFETCH(bool, incompatible);
        QFETCH(QString, answer);
        QFETCH(bool, goesOn);
        // The running build must be 26000 or later for the package to count as incompatible, while
        // 0 leaves it compatible.
        installPackageFolder(packages.path(), "acme.tools", "1.0", "Acme Tools", {"acme.tools.Tool"},
                             incompatible ? 26000 : 0);
        QZYVPackageManager::instance()->reloadPackages();
        Controlled c;
        // Two transformers of one package must count as one referenced package and lead to one
        // question, not two.
        c.doc->mainDocument()->addTransformer(QStringLiteral("acme.tools.Tool"), QStringLiteral("Tool"));
        c.doc->mainDocument()->addTransformer(QStringLiteral("acme.tools.Tool"), QStringLiteral("Tool 2"));
        QCOMPARE(c.doc->referencedPackages().size(), 1);
        // Queued before the check, which asks while it runs.
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("Incompatible Package"), answer);
        QCOMPARE(c.controller->checkIncompatibleWorkspacePackages(), goesOn);
        QCOMPARE(recordsWith(QStringLiteral("Incompatible Package")).size(), incompatible ? 1 : 0);
        // The dialog shows the title followed by the identifier in brackets.
        if (incompatible)
            QVERIFY(recordsWith(QStringLiteral("Incompatible Package")).first().text.contains(
                QStringLiteral("<li>Acme Tools (acme.tools)</li>")));
    }

    // A filter whose attribute "lanes" has not been given a value for another of its required parameters,
    // fed by a feature type carrying the attribute of the row.
    void oldWorkspacesAskAboutStrictValidation_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("arriving");
        QTest::addColumn<QString>("answer"); // empty: not asked
        QTest::addColumn<bool>("strictAfter");
        // The limit lies between 11999 and 12000: a workspace from build 11999 is asked about, one
        // from 12000 is not.
        QTest::newRow("build 11999, yes") << 11999 << "width" << "Yes" << true;
        QTest::newRow("build 11999, no") << 11999 << "width" << "No" << false;
        QTest::newRow("build 12000: not asked") << 12000 << "width" << "" << true;
        // Same old build, but the attribute the filter names is really delivered, so no reference
        // is missing.
        QTest::newRow("the attribute arrives: not asked") << 11999 << "lanes" << "" << true;
    }

    void oldWorkspacesAskAboutStrictValidation()
    {
        QFETCH(int, build);
        QFETCH(QString, arriving);
        QFETCH(QString, answer);
        QFETCH(bool, strictAfter);
        Controlled c;
        // Starts as true, so a false afterwards can only come from the answer No.
        c.doc->setDoStrictValidation(true);
        TLMainDoc* main = c.doc->mainDocument();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("roads.csv"));
        TLRecordNode* source = main->addFeatureType(main->readers().value(0), QStringLiteral("roads"));
        QVERIFY(source);
        source->featureTypes().first()->addAttribute({arriving, QStringLiteral("real64"), {}, {}});
        TLTransformerNode* filter = main->addTransformer(QStringLiteral("AttributeFilter"), QStringLiteral("Filter"));
        // The link decides what arrives at the filter: just the attribute of the row, which is
        // "width" or "lanes".
        main->addFeatureLink(source->outputs().first()->id(), filter->inputs().first()->id());
        filter->setParameterValue(QStringLiteral("FILTER_ATTR"), QStringLiteral("lanes"));
        // Emptying this required parameter is what makes the filter incomplete, as the next check
        // confirms; the missing attribute alone is not what is tested.
        filter->setParameterValue(QStringLiteral("XFORMER_NAME"), QString());
        QCOMPARE(filter->validityState(), TLTransformerNode::Incomplete);
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("Missing Attribute References"), answer);
        // The build is passed in directly, which keeps this test free of files; the test after
        // this one takes it from a saved workspace.
        c.controller->setStrictParameterValidationFlag(build);
        QCOMPARE(recordsWith(QStringLiteral("Missing Attribute References Detected")).size(), answer.isEmpty() ? 0 : 1);
        QCOMPARE(c.doc->getDoStrictValidation(), strictAfter);
    }

    // Opened as the user opens it: a workspace last saved by build 11999 whose incomplete filter refers to
    // an attribute that does not arrive asks the question in the open sequence (strict validation is on
    // for every workspace until the user answers No).
    void openingAnOldWorkspaceAsksAboutStrictValidation()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.zqw"));
        {
            // The inner block ends the document's life before the file is edited and opened by
            // another process.
            Controlled c;
            TLMainDoc* main = c.doc->mainDocument();
            main->addReader(QStringLiteral("CSV"), QStringLiteral("roads.csv"));
            TLRecordNode* source = main->addFeatureType(main->readers().value(0), QStringLiteral("roads"));
            QVERIFY(source);
            source->featureTypes().first()->addAttribute({QStringLiteral("width"), QStringLiteral("real64"), {}, {}});
            TLTransformerNode* filter = main->addTransformer(QStringLiteral("AttributeFilter"), QStringLiteral("Filter"));
            main->addFeatureLink(source->outputs().first()->id(), filter->inputs().first()->id());
            filter->setParameterValue(QStringLiteral("FILTER_ATTR"), QStringLiteral("lanes"));
            filter->setParameterValue(QStringLiteral("XFORMER_NAME"), QString());
            QVERIFY(c.doc->saveContent(path));
        }
        QByteArray text = zyvtest::readAll(path);
        // The file carries the build that saved it, so that line is rewritten to look old. The
        // replaced length runs up to the newline but not over it, which keeps the next line
        // separate.
        const qsizetype at = text.indexOf("#! LAST_SAVE_BUILD=\"");
        QVERIFY(at >= 0);
        text.replace(at, text.indexOf('\n', at) - at, "#! LAST_SAVE_BUILD=\"11999\"");
        QVERIFY(zyvtest::writeAll(path, text));
        zyvtest::ScriptedRun run;
        // The separate process cannot use this test's answer queue, so its answers are passed
        // along. The save question may be answered more than once.
        const QJsonArray answers{
            QJsonObject{{"match", "Missing Attribute References Detected"}, {"answer", "No"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        // On failure the last 2000 characters of the program's error output are shown, since its
        // messages would not appear in this test's log otherwise.
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {path}, {QJsonObject{{"quit", 0}}}, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QStringList shown;
        for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl")))
            shown << line.value("title").toString() + QLatin1Char(':') + line.value("answer").toString();
        // The whole list is compared, so any further dialog during opening or quitting would fail
        // the test, even one that was answered.
        QCOMPARE(shown, QStringList{QStringLiteral("Missing Attribute References Detected:No")});
    }

    // Attributes saved disabled come back enabled, are reported with their names escaped, and the list is
    // empty afterwards.
    void disabledAttributesFromTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.zqw"));
        {
            Controlled writer;
            TLTransformerNode* node = writer.doc->mainDocument()->addTransformer(QStringLiteral("AttributeManager"),
                                                                                  QStringLiteral("A<b>"));
            // One attribute is disabled and one left as it is, so the question must name just the
            // first. Both the transformer's and the attribute's name hold characters that have to
            // be escaped.
            TLFeatureType* output = node->featureTypes(TLObjProps::OutputPort).first();
            output->addAttribute({QStringLiteral("x&y"), QStringLiteral("string"), {}, {}})->setEnabled(false);
            output->addAttribute({QStringLiteral("kept"), QStringLiteral("string"), {}, {}});
            QVERIFY(writer.controller->save(path));
        }
        // Makes sure the saved file really holds a disabled attribute; without it the rest would
        // have nothing to report.
        QVERIFY(zyvtest::readAll(path).contains("enabled=\"0\""));
        Controlled c;
        QZYVInteraction::pushAnswer(QStringLiteral("disabled attributes"), QStringLiteral("Leave Enabled"));
        QVERIFY(c.controller->openFile(path, -1));
        // value(0) yields an empty record if nothing was asked, so the comparison fails instead of
        // reading past the end.
        const QZYVInteractionRecord asked = recordsWith(QStringLiteral("Disabled Attributes Unsupported")).value(0);
        // Each entry joins the transformer's name and its port with an underscore, then gives the
        // attribute: "A<b>" and "Output" become A&lt;b&gt;_Output.
        QCOMPARE(asked.informative, QStringLiteral("A&lt;b&gt;_Output: x&amp;y<br><br>Delete attributes or leave enabled?"));
        QVERIFY(c.controller->disabledAttributes().isEmpty());
        // Found by its unescaped name: the escaping belongs to the message and does not change the
        // document.
        TLTransformerNode* node = transformerNamed(*c.doc, QStringLiteral("A<b>"));
        QVERIFY(node);
        for (const TLAttribute* attribute : node->featureTypes(TLObjProps::OutputPort).first()->attributes())
            QVERIFY(attribute->isEnabled());
    }
};

ZYV_TEST_MAIN(TestLoadChecks)
#include "tst_loadchecks.moc"
