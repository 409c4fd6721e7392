/*
 * Prepares a temporary home with an installed package, a catalogue with one newer archive and a
 * workspace file, then drives the editor through a JSON script of focus, key and record steps. The
 * disk state has to be complete before run.run, because the script plays to its quit step without
 * the test stepping in. The snapshots the script recorded are compared afterwards, and the
 * package.json on disk is read again to see the result of the upgrade. The paths tie the parts
 * together: the environment entries, the installed folder and the catalogue folder are built from
 * the same data and cache strings.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "gallery/qzyvpackageinstaller.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zyvarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// The navigator's package folder in the running editor: a workspace reading CSV, whose format comes
// from the installed package acme.tools 1.2.0, while the catalogue offers 1.3.0. "Upgradeable Packages"
// lists it; the package's menu upgrades it from the catalogue's checked download, after which the folder
// is gone and the newer version is installed.
class TestPackageMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testUpgradeFromTheMenu()
    {
        zyvtest::ScriptedRun run;
        const QString data = run.home.path() + QStringLiteral("/.local/share");
        const QString cache = run.home.path() + QStringLiteral("/.cache");
        // These entries point below the run's own home, so the folders filled further down belong
        // to this run and not to the user's account. They go in before run.run, which starts the
        // program.
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), data);
        run.extra.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        run.extra.insert(QStringLiteral("ZYV_CACHE_DIR"), cache + QStringLiteral("/zyv"));

        const QString installed = data + QStringLiteral("/zyv/Packages/acme.tools");
        QVERIFY(QDir().mkpath(installed));
        // The version here is lower than the catalogue's 1.3.0, which is what makes the package
        // upgradeable. The last check reads this same path again, so the upgrade has to replace
        // the file in place.
        QVERIFY(zyvtest::writeAll(installed + "/package.json",
                                  QJsonDocument(QJsonObject{{"name", "acme.tools"}, {"version", "1.2.0"},
                                                            {"title", "Acme Tools"}, {"formats", QJsonArray{"CSV"}}})
                                      .toJson()));
        QVERIFY(zyvtest::writeAll(installed + "/help.md", "## Acme Tools\nReads CSV the Acme way.\n"));

        // The newer version in the depot, named by the catalogue with its hash.
        const QString pellox = cache + QStringLiteral("/zyv/pellox");
        QVERIFY(QDir().mkpath(pellox + "/depot"));
        // This list is the payload without manifest.json. The manifest carries the hash of the
        // payload, so it cannot be part of what is hashed; it joins the archive's entries
        // afterwards.
        const QList<std::pair<QString, QByteArray>> contents{{QStringLiteral("README.txt"), QByteArray("tools")}};
        QList<ZYVArchive::Entry> entries{{contents.first().first, contents.first().second, QString()}};
        const QJsonObject manifest{{"name", "acme.tools"}, {"version", "1.3.0"}, {"formats", QJsonArray{"CSV"}},
                                   {"sha256", QZYVPackageInstaller::contentHash(contents)}};
        entries.append({QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson(), QString()});
        const QString archive = pellox + QStringLiteral("/depot/acme.tools-1.3.0.zpkg");
        ZYVArchive::create(archive, entries, nullptr);
        // Reading the archive back does two jobs: an empty result shows that it was not written,
        // and the bytes are what the catalogue's hash is taken over.
        const QByteArray bytes = zyvtest::readAll(archive);
        QVERIFY(!bytes.isEmpty());
        // Two different hashes are in play. The manifest's covers the payload entries, while this
        // one is the SHA-256 of the finished archive file in hex, so it can be computed only after
        // the archive exists. The file name has to match the one created in the depot.
        const QJsonObject entry{{"name", "acme.tools"}, {"version", "1.3.0"}, {"file", "acme.tools-1.3.0.zpkg"},
                                {"sha256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
                                {"helpUrl", "https://example.org/acme.tools"}};
        QVERIFY(zyvtest::writeAll(pellox + "/catalogue.json",
                                  QJsonDocument(QJsonObject{{"packages", QJsonArray{entry}}}).toJson()));

        QTemporaryDir dir;
        const QString workspace = dir.filePath("roads.zqw");
        {
            // The block ends the document before the editor opens the workspace, so the file is
            // the sole link between the two. The test creates nothing at /data/roads.csv; what
            // counts is that the reader's format is CSV, the format the package declares.
            TLSuperDoc doc;
            doc.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("/data/roads.csv"));
            QString error;
            QVERIFY(zyvtest::writeAll(workspace, WorkspaceSaver::workspaceText(&doc, &error)));
        }

        // Rows: the reader, the transformers, bookmarks, user parameters and resources, then the packages
        // folder, opened on its one package.
        QJsonArray script{QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"focus", "NavigatorTree"}},
                          QJsonObject{{"key", "Home"}}};
        // Home selects row 0, the reader, and five steps down lead past transformers, bookmarks,
        // user parameters and resources to row 5, the packages folder. A new top-level row above
        // it would need another step here.
        for (int row = 0; row < 5; ++row)
            script.append(QJsonObject{{"key", "Down"}});
        // Right opens the folder, Down moves to the package inside it, and Menu asks for the
        // context menu of that row.
        for (const char* key : {"Right", "Down", "Menu"})
            script.append(QJsonObject{{"key", key}});
        script.append(QJsonObject{{"record", "NavigatorContextMenu"}});
        // The first Down reaches "Show Changes" and the second "Upgrade Package", which Return
        // runs. The check of the menu texts below pins the order this counting relies on.
        for (const char* key : {"Down", "Down", "Return"})
            script.append(QJsonObject{{"key", key}});
        // This second snapshot has to come after the Return, since it is the one that shows the
        // tree without the folder.
        script.append(QJsonObject{{"record", "NavigatorTree"}});
        script.append(QJsonObject{{"quit", 0}});
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        // The two record steps for the tree give two snapshots in script order: index 0 from
        // before the upgrade, index 1 from after it. The size is checked first because at() must
        // not be called out of range.
        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 2);
        const QStringList before = zyvtest::ScriptedRun::texts(trees.at(0).value("items"));
        QVERIFY2(before.contains(QStringLiteral("Upgradeable Packages (1)")), qPrintable(before.join('|')));
        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.at(0).value("texts")),
                 (QStringList{"Show Changes", "Upgrade Package", "Help"}));
        const QStringList after = zyvtest::ScriptedRun::texts(trees.at(1).value("items"));
        // Joining the texts turns this into a substring search, so a folder with another count,
        // such as "Upgradeable Packages (2)", would fail too. The check before the upgrade
        // compares a whole entry, count included.
        QVERIFY2(!after.join('|').contains(QStringLiteral("Upgradeable Packages")), qPrintable(after.join('|')));

        QVERIFY(zyvtest::readAll(installed + "/package.json").contains("1.3.0"));
        // The upgrade is meant to run without a dialog. One logged line is enough to fail the
        // test, and its title and text become the failure message.
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            QFAIL(qPrintable(line.value("title").toString() + ": " + line.value("text").toString()));
    }
};

ZYV_TEST_MAIN(TestPackageMenuProgram)
#include "tst_packagemenuprogram.moc"
