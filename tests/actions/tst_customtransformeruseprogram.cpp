#include "customtransformerbody.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "catalogue/transformermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "catalogue/transformercfg.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A linked custom transformer file (versions 1 and 2, ports In and Out) whose body is In -> Tester -> Out.
QByteArray ctuDefinition(const QString& name)
{
    const QByteArray body = zyvtest::customTransformerBody(name);
    if (body.isEmpty())
        return QByteArray();
    QByteArray file = "ZQX0001\n#! TITLE=\"" + name.toUtf8() + "\"\n#! GUID=\"guid-" + name.toUtf8() + "\"\n\n";
    for (int version : {2, 1})
        file += "# TRANSFORMER_BEGIN " + name.toUtf8() + "\nVERSION " + QByteArray::number(version)
            + "\nINPUT_PORT In\nOUTPUT_PORT Out\nDEFAULT_MACRO " + name.toUtf8()
            + "_WORKSPACE_NAME\nBODY_BEGIN\n" + body + "\nBODY_END\n# TRANSFORMER_END\n\n";
    return file;
}

// The new editor a linked definition opens in, in the folder `bin`: a stand-in that writes the arguments it
// was started with to `started`, one a line.
bool ctuStandInEditor(const QString& bin, const QString& started)
{
    const QString program = bin + QStringLiteral("/zyvtrellan");
    return zyvtest::writeAll(program, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                                          .arg(started)
                                          .toUtf8())
        && QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The names of the nodes a workspace record lists in one custom transformer's document.
QStringList ctuDocumentNodes(const QJsonObject& record, const QString& document)
{
    QStringList names;
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

// The sample with its NameTidier exported "Linked Always" into `folder` and every instance of it linked (with
// `secondInstance` not empty, one more instance of that name first), saved as `workspace`; why not, else empty.
QString ctuLinkedSample(const QString& folder, const QString& workspace, const QString& secondInstance = QString())
{
    TLSuperDoc doc;
    if (!WorkspaceLoader(&doc, zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw")).loadFile(true, false, -1))
        return QStringLiteral("the sample cannot be read");
    TLSubDoc* sub = doc.subDocument(QStringLiteral("NameTidier"));
    if (!sub)
        return QStringLiteral("the sample has no NameTidier");
    const TLSuperDoc::ZQXConversion exported =
        doc.convertToZQX(sub->title(), sub->title(), QStringLiteral("Names"), QStringLiteral("Linked Always"), folder, false);
    if (!exported.written)
        return exported.error;
    if (!TransformerMgr::instance().loadRemoteTransformer(exported.path, exported.version))
        return QStringLiteral("the catalogue does not take ") + exported.path;
    if (!secondInstance.isEmpty())
        doc.mainDocument()->addSubDocTransformer(sub, false, QPointF(500, -700))->setName(secondInstance);
    for (TLTransformerNode* node : doc.mainDocument()->transformerNodes()) {
        if (node->subDocument() != sub)
            continue;
        std::unique_ptr<TransformerCfg> cfg = node->transformerCfg()->linkedReplacement(sub->title());
        if (!cfg)
            return QStringLiteral("no linked form of ") + sub->title();
        node->setTransformerKind(TLTransformerNode::LinkedCustomTransformer);
        node->setTransformerCfg(std::move(cfg), true, true);
    }
    doc.removeSubDocument(sub);
    WorkspaceSaver saver(&doc, workspace);
    return saver.save() ? QString() : saver.errorString();
}

} // namespace

// The custom-transformer entries of a transformer's menu in the running editor, chosen with the keys as a
// user does, on a workspace with an embedded custom transformer "Cleaner" (the catalogue has a newer,
// linked "Cleaner") and two uses of the linked "Washer", one of its newest version and one of the version
// before: edit the linked one, upgrade the older, embed both, edit the embedded one with its tab open and
// closed, reload it, link it, and undo the link.
class TestCustomTransformerUseProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }

    void editUpgradeEmbedReloadAndLinkFromTheMenu()
    {
        zyvtest::ScriptedRun run;
        const QString folder = run.home.filePath(QStringLiteral(".local/share/zyv/Transformers"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : {QStringLiteral("Washer"), QStringLiteral("Cleaner")}) {
            const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zqx");
            QVERIFY(zyvtest::writeAll(path, ctuDefinition(name)));
            QVERIFY(TransformerMgr::instance().loadRemoteTransformer(path, 2));
        }
        QTemporaryDir bin;
        const QString started = bin.filePath(QStringLiteral("started"));
        QVERIFY(ctuStandInEditor(bin.path(), started));
        run.extra.insert(QStringLiteral("ZYV_BIN_DIR"), bin.path());
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));

        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("custom.zqw"));
        {
            TLSuperDoc doc;
            TLSubDoc* cleaner = doc.createSubDocument(QStringLiteral("Cleaner"));
            cleaner->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
            cleaner->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(300, 0));
            // The catalogue's file of that name is newer than this copy.
            cleaner->setUpgradable(true);
            doc.mainDocument()->addSubDocTransformer(cleaner, false, QPointF(0, 0));
            zyvtest::catalogueTransformer(doc.mainDocument(), QStringLiteral("Washer"), QStringLiteral("Washer"), 2)
                ->setLocation(QPointF(0, -300));
            zyvtest::catalogueTransformer(doc.mainDocument(), QStringLiteral("Washer"), QStringLiteral("OldWasher"), 1)
                ->setLocation(QPointF(0, -600));
            WorkspaceSaver saver(&doc, workspace);
            QVERIFY(saver.save());
        }
        const auto menuOn = [](const QString& node) {
            return QJsonObject{{"press", QJsonObject{{"node", node}}}, {"button", "right"}};
        };
        const auto down = [](QJsonArray& steps, int times) {
            for (int i = 0; i < times; ++i)
                steps.append(QJsonObject{{"key", "Down"}});
            steps.append(QJsonObject{{"key", "Return"}});
        };
        QJsonArray script{QJsonObject{{"focus", "GraphicsView_Main"}}};
        // Edit on the linked transformer: a new editor on its file.
        script.append(menuOn("Washer"));
        script.append(QJsonObject{{"record", "ComponentContextMenu"}});
        down(script, 3);
        // Upgrade of the older use of it.
        script.append(menuOn("OldWasher"));
        script.append(QJsonObject{{"record", "ComponentContextMenu"}});
        down(script, 6);
        // Embed: both uses are now of the same version, and the question takes both.
        script.append(menuOn("Washer"));
        script.append(QJsonObject{{"record", "ComponentContextMenu"}});
        down(script, 5);
        script.append(QJsonObject{{"record", "workspace"}});
        // Edit on the embedded one while its tab is open only brings the tab to the front.
        script.append(QJsonObject{{"record", "GraphicsView_Cleaner"}});
        script.append(menuOn("Cleaner"));
        script.append(QJsonObject{{"record", "ComponentContextMenu"}});
        down(script, 3);
        script.append(QJsonObject{{"record", "GraphicsView_Cleaner"}});
        script.append(QJsonObject{{"record", "workspace"}});
        // Its tab closed (the tab's menu), Edit opens it again as a step.
        script.append(QJsonObject{{"click", "Cleaner"}, {"button", "right"}});
        down(script, 1);
        script.append(QJsonObject{{"record", "GraphicsView_Cleaner"}});
        script.append(QJsonObject{{"click", "Main"}});
        script.append(QJsonObject{{"focus", "GraphicsView_Main"}});
        script.append(menuOn("Cleaner"));
        down(script, 3);
        script.append(QJsonObject{{"record", "GraphicsView_Cleaner"}});
        // Back on the main tab, Reload takes the file's version, then Link the file itself.
        script.append(QJsonObject{{"click", "Main"}});
        script.append(QJsonObject{{"focus", "GraphicsView_Main"}});
        script.append(menuOn("Cleaner"));
        down(script, 5);
        script.append(QJsonObject{{"record", "workspace"}});
        script.append(menuOn("Cleaner"));
        script.append(QJsonObject{{"record", "ComponentContextMenu"}});
        down(script, 4);
        script.append(QJsonObject{{"record", "workspace"}});
        script.append(QJsonObject{{"shortcut", "Ctrl+Z"}});
        script.append(QJsonObject{{"record", "workspace"}});
        script.append(QJsonObject{{"quit", 0}});
        const QJsonArray answers{QJsonObject{{"match", "more than one instance"}, {"answer", "Yes"}},
                                 QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        // The entries the keys chose, in the order they stand in.
        QList<QStringList> menus;
        for (const QJsonObject& menu : run.recorded(QStringLiteral("ComponentContextMenu")))
            menus.append(zyvtest::ScriptedRun::texts(menu.value("texts")));
        QCOMPARE(menus.size(), 5);
        // After the run block: "Run" and the view of cached features.
        const QStringList linkedEntries{"Edit Linked Transformer...", "Open Containing Folder", "Embed"};
        QCOMPARE(menus[0].mid(2, 3), linkedEntries);
        QVERIFY(!menus[0].contains("Upgrade To Latest Version") && !menus[0].contains("Link"));
        QCOMPARE(menus[1].mid(2, 4), linkedEntries + QStringList{"Upgrade To Latest Version"});
        QCOMPARE(menus[2], menus[0]);
        QCOMPARE(menus[3].mid(2, 3), (QStringList{"Edit Embedded Transformer...", "Link", "Reload Latest Version"}));
        QVERIFY(!menus[3].contains("Embed"));
        // Reloaded, the copy is the newest: no more reload.
        QCOMPARE(menus[4].mid(2, 3), (QStringList{"Edit Embedded Transformer...", "Link", "Cut"}));

        // Edit on the linked one: a new editor on the file, with the version; test mode logs the command.
        const QString file = folder + QStringLiteral("/Washer.zqx");
        QStringList commands;
        for (const QJsonObject& line : run.lines("log.jsonl"))
            if (line.value("source").toString() == QLatin1String("RunZYVCommand"))
                commands.append(line.value("text").toString());
        QCOMPARE(commands, QStringList{"zyvtrellan " + file + " -FORCE_OPEN -ZYV_VERSION 2"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 10000);
        QCOMPARE(QString::fromUtf8(zyvtest::readAll(started)).split('\n', Qt::SkipEmptyParts),
                 (QStringList{file, "-FORCE_OPEN", "-ZYV_VERSION", "2"}));

        // Embed asked once, after the upgrade made both uses of one version.
        QStringList questions;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("title").toString() == QLatin1String("Multiple Transformers Found"))
                questions.append(line.value("informative").toString() + " " + line.value("answer").toString());
        QCOMPARE(questions, QStringList{"Do you wish to embed all instances of transformer 'Washer' version '2'? Yes"});

        // One step each; the tab switch none; Ctrl+Z takes the link back.
        const QList<QJsonObject> states = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(states.size(), 5);
        QStringList undo{"Embed Custom Transformer", "Update Transformer"};
        QCOMPARE(zyvtest::ScriptedRun::texts(states[0].value("undo")), undo);
        QCOMPARE(ctuDocumentNodes(states[0], "Washer"), (QStringList{"In", "Inside", "Out"}));
        QCOMPARE(zyvtest::ScriptedRun::texts(states[1].value("undo")), undo);
        QCOMPARE(ctuDocumentNodes(states[1], "Cleaner"), (QStringList{"In", "Out"}));
        undo = QStringList{"Update Transformer", "Open Custom Transformer Tab", "Close Custom Transformer Tab"} + undo;
        QCOMPARE(zyvtest::ScriptedRun::texts(states[2].value("undo")), undo);
        // The file's objects replaced the copy's.
        QCOMPARE(ctuDocumentNodes(states[2], "Cleaner"), (QStringList{"In", "Inside", "Out"}));
        QCOMPARE(zyvtest::ScriptedRun::texts(states[3].value("undo")), QStringList{"Make Custom Transformer Linked"} + undo);
        QCOMPARE(ctuDocumentNodes(states[3], "Cleaner"), QStringList());
        QCOMPARE(zyvtest::ScriptedRun::texts(states[4].value("undo")), undo);
        QCOMPARE(ctuDocumentNodes(states[4], "Cleaner"), (QStringList{"In", "Inside", "Out"}));

        // The tab: behind the main one, brought to the front, closed, opened again.
        QList<bool> shown;
        for (const QJsonObject& line : run.recorded(QStringLiteral("GraphicsView_Cleaner")))
            shown.append(line.value("visible").toBool());
        QCOMPARE(shown, (QList<bool>{false, true, false, true}));
    }


    // The sample with NameTidier exported "Linked Always" into the user's transformer folder and its
    // instance linked: F5 in the editor runs it from its definition there, as it ran embedded.
    void linkedInstanceRunsFromTheEditor()
    {
        zyvtest::ScriptedRun run;
        const QString folder = run.home.filePath(QStringLiteral(".local/share/zyv/Transformers"));
        QVERIFY(QDir().mkpath(folder));
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        for (const char* name : {"roads.csv", "parks.geojson"})
            QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/data/") + QLatin1String(name),
                                dir.filePath(QStringLiteral("data/") + QLatin1String(name))));
        const QString workspace = dir.filePath(QStringLiteral("linked.zqw"));
        const QString linked = ctuLinkedSample(folder, workspace);
        QVERIFY2(linked.isEmpty(), qPrintable(linked));
        QVERIFY(!zyvtest::readAll(workspace).contains("role=\"sub\""));
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace},
                        QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "F5"}},
                                   QJsonObject{{"await", "translation"}}, QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QStringList log;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            log.append(line.value("text").toString());
        QVERIFY2(log.join(QLatin1Char('\n')).contains(QStringLiteral("Translation was SUCCESSFUL")), qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("cannot run")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("output/parks_tagged.geojson"))).size() > 0);
    }

    // Two linked NameTidier instances of version 1 while the definition file has a version 2: the node
    // menu offers the upgrades of the linked transformer, and Upgrade Transformer... upgrades it, the
    // workspace saved with it at version 2.
    void linkedInstanceUpgradesToTheNewerVersion()
    {
        zyvtest::ScriptedRun run;
        const QString folder = run.home.filePath(QStringLiteral(".local/share/zyv/Transformers"));
        QVERIFY(QDir().mkpath(folder));
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("linked.zqw"));
        const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
        const QString linked = ctuLinkedSample(folder, workspace, QStringLiteral("OtherTidier"));
        QVERIFY2(linked.isEmpty(), qPrintable(linked));
        {
            // A second version of the definition, exported after a change.
            TLSuperDoc doc;
            QVERIFY(WorkspaceLoader(&doc, sample).loadFile(true, false, -1));
            TLSubDoc* sub = doc.subDocument(QStringLiteral("NameTidier"));
            sub->addTransformer(QStringLiteral("Counter"), QStringLiteral("Extra"), QPointF(0, 300));
            const TLSuperDoc::ZQXConversion exported = doc.convertToZQX(
                sub->title(), sub->title(), QStringLiteral("Names"), QStringLiteral("Linked Always"), folder, false);
            QVERIFY2(exported.written, qPrintable(exported.error));
            QCOMPARE(exported.version, 2);
        }
        const QString saved = dir.filePath(QStringLiteral("upgraded.zqw"));
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace},
                        QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}},
                                   QJsonObject{{"press", QJsonObject{{"node", "NameTidier"}}}, {"button", "right"}},
                                   QJsonObject{{"record", "ComponentContextMenu"}},
                                   // The menu's last two entries: Upgrade Transformer..., then the typed one.
                                   QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Return"}},
                                   QJsonObject{{"record", "workspace"}}, QJsonObject{{"menu", "File > Save As"}},
                                   QJsonObject{{"quit", 0}}},
                        QJsonArray{QJsonObject{{"match", "Upgrading Transformer"}, {"answer", "Upgrade"}},
                                   QJsonObject{{"match", "Save As"}, {"answer", saved}},
                                   QJsonObject{{"match", "Parameters"}, {"answer", "Ok"}, {"repeat", true}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> menus = run.recorded(QStringLiteral("ComponentContextMenu"));
        QCOMPARE(menus.size(), 1);
        const QStringList entries = zyvtest::ScriptedRun::texts(menus.first().value("texts"));
        for (const char* entry : {"Upgrade To Latest Version", "Upgrade Transformer...", "Upgrade All NameTidier Transformers..."})
            QVERIFY2(entries.contains(QLatin1String(entry)), entry);
        QCOMPARE(entries.mid(entries.size() - 2), (QStringList{"Upgrade Transformer...", "Upgrade All NameTidier Transformers..."}));
        const QStringList undo = zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("workspace")).value(0).value("undo"));
        QVERIFY2(!undo.isEmpty(), "the upgrade made no step");
        // Saved: the instance upgraded is of version 2, the other one still of version 1.
        const QStringList lines = QString::fromUtf8(zyvtest::readAll(saved)).split(QLatin1Char('\n'));
        const auto line = [&lines](const QString& name) {
            for (const QString& l : lines)
                if (l.contains(QStringLiteral("type=\"NameTidier\" name=\"%1\"").arg(name)))
                    return l;
            return QString();
        };
        QVERIFY2(line(QStringLiteral("NameTidier")).contains(QLatin1String("version=\"2\"")), qPrintable(line(QStringLiteral("NameTidier"))));
        QVERIFY2(!line(QStringLiteral("OtherTidier")).contains(QLatin1String("version=\"2\"")), qPrintable(line(QStringLiteral("OtherTidier"))));
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString() + ": " + dialog.value("text").toString()));
    }

    // The gallery's entry for the linked definition (found by typing its name in the All folder) opens
    // the file in a new editor without a version: the new editor takes the newest.
    void galleryEditOpensTheNewestVersion()
    {
        zyvtest::ScriptedRun run;
        const QString folder = run.home.filePath(QStringLiteral(".local/share/zyv/Transformers"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Washer.zqx");
        QVERIFY(zyvtest::writeAll(file, ctuDefinition(QStringLiteral("Washer"))));
        QTemporaryDir bin;
        const QString started = bin.filePath(QStringLiteral("started"));
        QVERIFY(ctuStandInEditor(bin.path(), started));
        run.extra.insert(QStringLiteral("ZYV_BIN_DIR"), bin.path());
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
        const QJsonArray script{
            QJsonObject{{"focus", "TransformerGalleryTree"}},
            QJsonObject{{"key", "Home"}},
            QJsonObject{{"key", "Right"}},
            QJsonObject{{"type", "Washer"}},
            QJsonObject{{"key", "Menu"}},
            QJsonObject{{"record", "TransformerGalleryContextMenu"}},
            QJsonObject{{"key", "Down"}},
            QJsonObject{{"key", "Down"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"quit", 0}},
        };
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {}, script, QJsonArray{}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> menus = run.recorded(QStringLiteral("TransformerGalleryContextMenu"));
        QCOMPARE(menus.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.first().value("texts")).mid(0, 2),
                 (QStringList{"Insert", "Edit Linked Transformer..."}));
        QStringList commands;
        for (const QJsonObject& line : run.lines("log.jsonl"))
            if (line.value("source").toString() == QLatin1String("RunZYVCommand"))
                commands.append(line.value("text").toString());
        QCOMPARE(commands, QStringList{"zyvtrellan " + file + " -FORCE_OPEN"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 10000);
        QCOMPARE(QString::fromUtf8(zyvtest::readAll(started)).split('\n', Qt::SkipEmptyParts),
                 (QStringList{file, "-FORCE_OPEN"}));
    }
};

ZYV_TEST_MAIN(TestCustomTransformerUseProgram)
#include "tst_customtransformeruseprogram.moc"
