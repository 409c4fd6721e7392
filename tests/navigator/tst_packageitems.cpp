/*
 * Checks which installed packages are offered for upgrade, how their rows and menus read, and
 * which help page a package item registers. The tests work on real files: install() writes a
 * manifest and optional help into a temporary folder, and catalogue() writes and loads the list of
 * available versions. The package manager, the cache and the help engine are shared by the whole
 * process, so init() resets them before every test and data row. Packages and catalogue have to be
 * in place before the item that shows them is built. The last test covers the markdown conversion
 * alone, without a package.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "navigatorfixture.h"

#include "navigator/tlworkspacedocumentpackageitem.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "navigator/tlworkspacedocumentupgradeablepackagesitem.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "widgets/qzyvsafemarkdown.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace navfixture;
using zyv::pellox_rest_api::Cache;

// The navigator's "Upgradeable Packages" folder and its package items: which packages are listed and
// how, their menu, and the help page a package item registers when it is selected.
class TestPackageItems : public QObject
{
    Q_OBJECT

    QTemporaryDir packages;

    // Installs a package that delivers the formats given, with its own markdown help when given.
    void install(const QString& id, const QString& version, const QString& title, const QStringList& formats,
                 const QByteArray& help = QByteArray())
    {
        const QString folder = QDir(packages.path()).filePath(id);
        QVERIFY(QDir().mkpath(folder));
        // The id serves both as the folder name and as the name in the manifest. The formats are
        // what connects a package to the readers of a workspace.
        const QJsonObject manifest{{"name", id}, {"version", version}, {"title", title},
                                   {"formats", QJsonArray::fromStringList(formats)}};
        QVERIFY(zyvtest::writeAll(folder + "/package.json", QJsonDocument(manifest).toJson()));
        // Tests for null and not for empty: the default argument is null and writes no help.md,
        // while an empty but non-null array would write an empty one.
        if (!help.isNull())
            QVERIFY(zyvtest::writeAll(folder + "/help.md", help));
        // Comes last, so the manager reads the package folder only when all its files have been
        // written.
        QZYVPackageManager::instance()->reloadPackages();
    }

    // The downloaded catalogue, listing these package entries.
    static void catalogue(const QJsonArray& entries)
    {
        const QJsonObject catalogue{{"packages", entries}};
        // mkpath also succeeds when the folder already exists. The file must be written before
        // loadCatalogue, which reads it back from this folder.
        QVERIFY(QDir().mkpath(Cache::folder()));
        QVERIFY(zyvtest::writeAll(Cache::folder() + "/catalogue.json", QJsonDocument(catalogue).toJson()));
        Cache::enable();
        QVERIFY(Cache::loadCatalogue());
    }

    // Matches only the start of the text because the folder's name ends with its package count.
    // The result is null when the workspace has no such folder.
    static TLWorkspaceDocumentItem* packagesFolder(TLWorkspaceDocumentRootItem& root)
    {
        return childStartingWith(&root, QStringLiteral("Upgradeable Packages"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        loadCatalogue();
        // Only the temporary folder is searched, so packages installed on the machine do not
        // affect the results. The folder is a member of the test object and lasts for all its
        // tests.
        QZYVPackageManager::instance()->setPackageFolders({packages.path()});
    }

    void init()
    {
        // The folder is removed and created again under the same path, because the manager keeps
        // looking there. The reload that follows makes it forget the packages of the previous
        // test.
        QDir(packages.path()).removeRecursively();
        QDir().mkpath(packages.path());
        QZYVPackageManager::instance()->reloadPackages();
        // The catalogue has to go from memory as well as from disk; otherwise versions from an
        // earlier test would still be offered.
        Cache::unloadCatalogue();
        QFile::remove(Cache::folder() + "/catalogue.json");
        // Several tests use the id acme.tools and thus the same help keyword, so a page left from
        // one of them would look already registered in the next.
        QZYVHelpEngine::instance().clearHelpCache();
    }

    void folderListsPackagesWithANewerVersion_data()
    {
        QTest::addColumn<QJsonArray>("entries"); // the catalogue's packages
        QTest::addColumn<QStringList>("rows");   // the folder's rows; empty: no folder
        const QJsonArray both{QJsonObject{{"name", "acme.tools"}, {"version", "1.3.0"}},
                              QJsonObject{{"name", "acme.more"}, {"version", "2.10"}}};
        // Version parts are compared as numbers: 2.10 is newer than 2.9, though it would sort
        // before it as text. The titles follow the same rule, so Tools2 comes before Tools10 even
        // though the catalogue lists acme.tools first.
        QTest::newRow("both newer, natural order")
            << both << QStringList{"Tools2 [Version 2.9 - Latest Version 2.10]", "Tools10 [Version 1.2.0 - Latest Version 1.3.0]"};
        // The catalogue offers 1.2.0, the version that is installed, and an equal version is no
        // upgrade.
        QTest::newRow("all current") << QJsonArray{QJsonObject{{"name", "acme.tools"}, {"version", "1.2.0"}}}
                                     << QStringList();
        // Both entries are newer than the installed 1.2.0, and the highest one is shown wherever
        // it stands in the list. 1.4 beats 1.2.5 although it has fewer parts.
        QTest::newRow("newest listed later")
            << QJsonArray{QJsonObject{{"name", "acme.tools"}, {"version", "1.2.5"}},
                          QJsonObject{{"name", "acme.tools"}, {"version", "1.4"}}}
            << QStringList{"Tools10 [Version 1.2.0 - Latest Version 1.4]"};
        // 1.3.0 is newer than 1.2.0, but its build limit rules it out, and no other upgrade
        // remains to be listed.
        QTest::newRow("newer one needs a later build")
            << QJsonArray{QJsonObject{{"name", "acme.tools"}, {"version", "1.3.0"}, {"buildLimit", 26000}}}
            << QStringList();
    }

    void folderListsPackagesWithANewerVersion()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QStringList, rows);
        install(QStringLiteral("acme.tools"), QStringLiteral("1.2.0"), QStringLiteral("Tools10"), {"CSV"});
        install(QStringLiteral("acme.more"), QStringLiteral("2.9"), QStringLiteral("Tools2"), {"GEOJSON"});
        install(QStringLiteral("acme.unused"), QStringLiteral("1.0"), QStringLiteral("Unused"), {"SQLITE3"});
        catalogue(entries);
        NavWorkspace ws;
        // These two formats are delivered by acme.tools and acme.more. No reader uses SQLITE3, the
        // format of acme.unused.
        ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("/data/roads.csv"));
        ws.main()->addReader(QStringLiteral("GEOJSON"), QStringLiteral("/data/parks.geojson"));

        TLWorkspaceDocumentRootItem root(*ws.main());
        const QStringList groups = childTexts(&root);
        QCOMPARE(root.childCount(), groups.size());
        TLWorkspaceDocumentItem* folder = packagesFolder(root);
        // With nothing to upgrade the folder must be missing altogether, not present and empty.
        // The test ends here because the remaining checks need the folder.
        if (rows.isEmpty()) {
            QVERIFY2(!folder, qPrintable(groups.join('|')));
            return;
        }
        QVERIFY2(folder, qPrintable(groups.join('|')));
        QCOMPARE(folder->display(), QStringLiteral("Upgradeable Packages (%1)").arg(rows.size()));
        // After the resources, before the workspace parameters.
        QCOMPARE(groups.indexOf(folder->display()), groups.indexOf(QStringLiteral("Workspace Resources")) + 1);
        QCOMPARE(childTexts(folder), rows);
        // The tooltip gives the package id where the row shows the title, so the expected id
        // depends on which package is listed first.
        QCOMPARE(folder->childItem(0)->tooltip(), rows.first().startsWith("Tools2") ? QStringLiteral("acme.more")
                                                                                     : QStringLiteral("acme.tools"));
        // A package row is a leaf and stands for no workspace object, so it has no children and no
        // valid object id.
        QCOMPARE(folder->childItem(0)->childCount(), 0);
        QCOMPARE(folder->childItem(0)->objectID(), TLObject::INVALID_ID);
    }

    void itemTextAndMenuFollowTheCatalogue()
    {
        NavWorkspace ws;
        zyv::internal::_v0::pkg::PackageInfo info;
        // No title is set, so the display text falls back to vendor and name joined by a dot. In
        // the help context the dots become underscores: vendor.tools.pack turns into
        // zpkg_vendor_tools_pack.
        info.vendor = QStringLiteral("vendor");
        info.name = QStringLiteral("tools.pack");
        info.version = QStringLiteral("1.0");
        {
            // Without a catalogue: no latest version, and no fetcher, so no menu.
            TLWorkspaceDocumentPackageItem item(*ws.main(), info, nullptr);
            QCOMPARE(item.display(), QStringLiteral("vendor.tools.pack [Version 1.0 - Latest Version ]"));
            QCOMPARE(item.helpContext(), QStringLiteral("zpkg_vendor_tools_pack"));
            QVERIFY(!RemotePackageFetcher::instance());
            QVERIFY(!item.contextMenu());
        }
        // The menu depends on the fetcher, which is absent as long as no catalogue is loaded. The
        // second item is therefore built only after this call.
        catalogue({QJsonObject{{"name", "vendor.tools.pack"}, {"version", "1.1"}}});
        TLWorkspaceDocumentPackageItem item(*ws.main(), info, nullptr);
        QCOMPARE(item.display(), QStringLiteral("vendor.tools.pack [Version 1.0 - Latest Version 1.1]"));
        const std::unique_ptr<QMenu> menu = item.contextMenu();
        QVERIFY(menu);
        QStringList entries;
        // Writes each action as object name, colon and text, and a separator as a dash, so one
        // comparison covers names, texts and order. The help action has no object name, hence its
        // leading colon.
        for (const QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + ':' + action->text());
        QCOMPARE(entries, (QStringList{"ShowPackageChangesAction:Show Changes", "UpgradePackageAction:Upgrade Package", "-",
                                       ":&Help"}));
    }

    // The help page is made once, on the first selection, from help.md; what is missing or too large
    // gives no page, and the page carries no link or image the package could reach out with.
    void helpPageIsRegisteredOnceOnSelection()
    {
        // Holds one case of each kind: a web link, a link to a local file, an image from the disk
        // and an image from the application's resources. The first and last must survive, while
        // the file link keeps only its text and the disk image loses its path.
        install(QStringLiteral("acme.tools"), QStringLiteral("1.2.0"), QStringLiteral("Tools"), {"CSV"},
                "## Tools\n\nSee [the site](https://example.org/tools) or [run](file:///bin/sh) "
                "![logo](/etc/logo.png) ![own](:/images/breakpoint.svg)\n");
        NavWorkspace ws;
        zyv::internal::_v0::pkg::PackageInfo info = *QZYVPackageManager::instance()->installedPackage("acme.tools");
        TLWorkspaceDocumentPackageItem item(*ws.main(), info, nullptr);
        // Building the item must not register the page yet; that is left to the first selection.
        QVERIFY(!QZYVHelpEngine::instance().isKeywordForHtml(item.helpContext()));
        item.onSelected();
        QVERIFY(QZYVHelpEngine::instance().isKeywordForHtml(item.helpContext()));
        const QString page = QZYVHelpEngine::instance().keywordData(item.helpContext(), true, false);
        QVERIFY(page.contains(QLatin1String("https://example.org/tools")));
        QVERIFY(page.contains(QLatin1String("the site")));
        QVERIFY(page.contains(QLatin1String("run")));
        QVERIFY(!page.contains(QLatin1String("file:")));
        QVERIFY(!page.contains(QLatin1String("/etc/logo.png")));
        QVERIFY(page.contains(QLatin1String(":/images/breakpoint.svg")));

        // Selected again after the help changed: the first page stays.
        QVERIFY(zyvtest::writeAll(QDir(packages.path()).filePath("acme.tools/help.md"), "## Changed\n"));
        // The keyword is already registered, so this selection must leave the page as it was,
        // although help.md now has other content.
        item.onSelected();
        QCOMPARE(QZYVHelpEngine::instance().keywordData(item.helpContext(), true, false), page);
    }

    void missingOrOversizedHelpGivesNoPage_data()
    {
        QTest::addColumn<QByteArray>("help"); // null: no help.md at all
        QTest::newRow("no help file") << QByteArray();
        // 1024 * 1024 + 1 is 1,048,577 bytes, a single byte over the limit, so this row tests the
        // boundary itself.
        QTest::newRow("over 1 MiB") << QByteArray(1024 * 1024 + 1, 'a');
    }

    void missingOrOversizedHelpGivesNoPage()
    {
        QFETCH(QByteArray, help);
        install(QStringLiteral("acme.tools"), QStringLiteral("1.2.0"), QStringLiteral("Tools"), {"CSV"}, help);
        NavWorkspace ws;
        TLWorkspaceDocumentPackageItem item(*ws.main(), *QZYVPackageManager::instance()->installedPackage("acme.tools"),
                                            nullptr);
        item.onSelected();
        QVERIFY(!QZYVHelpEngine::instance().isKeywordForHtml(item.helpContext()));
        // The manager must return no text either, so the refusal does not rest on the package item
        // alone.
        QVERIFY(QZYVPackageManager::instance()->markDownHelpText(QStringLiteral("acme.tools")).isEmpty());
    }

    void safeMarkdownKeepsOnlyWebAndMailLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("kept");
        QTest::newRow("http") << "http://example.org/a" << true;
        QTest::newRow("https") << "https://example.org/a" << true;
        QTest::newRow("mailto") << "mailto:help@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The parentheses in this address are balanced, so Markdown still reads the whole of it as
        // the link target.
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // Has no scheme at all; an address must name one of the accepted schemes to be kept.
        QTest::newRow("relative path") << "../secret.html" << false;
    }

    void safeMarkdownKeepsOnlyWebAndMailLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, kept);
        const QString html = QZYVSafeMarkdownHtml(QStringLiteral("Go [there](%1) now.").arg(link));
        // Only the href decides whether a link was kept. The address is escaped as it would be
        // inside an HTML attribute, and the link text has to remain in either case.
        QCOMPARE(html.contains(QStringLiteral("href=\"%1\"").arg(link.toHtmlEscaped())), kept);
        QVERIFY(html.contains(QLatin1String("there")));
    }
};

ZYV_TEST_MAIN(TestPackageItems)
#include "tst_packageitems.moc"
