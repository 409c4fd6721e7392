#include "zyvtest.h"

#include "run/tlvisualizermanager.h"
#include "toolkit/tempfiles.h"
#include "uicore/textutil.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvviewspace.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

class TestVisualizerManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each run gets a fresh owner-only folder for its inspection output; a run that left output keeps it
    // until the next one does, a run without output leaves nothing behind.
    void inspectionOutputFolders()
    {
        TLVisualizerManager manager(nullptr);
        QVERIFY(!manager.visualizeInspectorDataAfterRun()); // no run prepared

        const QString first = manager.prepareInspectorDirForRun();
        QVERIFY(QFileInfo(first).isDir());
        QVERIFY(QDir::cleanPath(first).startsWith(QDir::cleanPath(vxk::zyvTempDir())));
        QCOMPARE(QFileInfo(first).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        QVERIFY(manager.visualizeInspectorDataAfterRun());
        QVERIFY(!manager.inspectorResults());
        QVERIFY(!QFileInfo::exists(first));

        const QString second = manager.prepareInspectorDirForRun();
        QFile kdq(second + QStringLiteral("/inspector.kdq"));
        QVERIFY(kdq.open(QIODevice::WriteOnly));
        kdq.write("{\"featureType\":\"roads\",\"attributes\":[],\"geometry\":\"none\"}\n");
        kdq.close();
        QVERIFY(manager.visualizeInspectorDataAfterRun());
        QVERIFY(manager.inspectorResults());
        QCOMPARE(manager.inspectorResults()->kdqFilePath(), second + QStringLiteral("/inspector.kdq"));

        const QString third = manager.prepareInspectorDirForRun();
        QFile more(third + QStringLiteral("/inspector.kdq"));
        QVERIFY(more.open(QIODevice::WriteOnly) && more.write("{}\n") > 0);
        more.close();
        QVERIFY(manager.visualizeInspectorDataAfterRun());
        QVERIFY(!QFileInfo::exists(second));
        QVERIFY(QFileInfo::exists(third));
    }

    // A dataset for the separate viewer: each dataset of the viewspace gets the parameters, then the
    // METAFILE of the reader's macros and its TABLELIST as a comma-separated IDLIST; the command line
    // carries the options before the viewspace, which is the manager's own new owner-only file.
    void separateViewerCommandLine()
    {
        QSettings().setValue(QStringLiteral("Use Embedded Lumsight"), false);
        const auto restore = qScopeGuard([] { QSettings().remove(QStringLiteral("Use Embedded Lumsight")); });
        TLVisualizerManager manager(nullptr);
        QVERIFY(!manager.shouldUseVisualPreview());
        const QString macros = ui::core::listToSdfString(
            {QStringLiteral("METAFILE"), QStringLiteral("roads.fmf"), QStringLiteral("TABLELIST"), QStringLiteral("main side")},
            ',', 0, nullptr, "\"");
        const QStringList parameters{QStringLiteral("RUNTIME_MACROS"), macros};
        manager.visualizeDataset(QStringLiteral("CSV"), {QStringLiteral("/data/a.csv"), QStringLiteral("/data/b.csv")},
                                 parameters, false, false, false);
        QVERIFY(manager.isShowingExternalData());
        const QStringList arguments = manager.lastViewerArguments();
        QCOMPARE(arguments.size(), 6);
        QCOMPARE(arguments.mid(0, 5),
                 (QStringList{QStringLiteral("--single-application"), QStringLiteral("--no-source-prompt"),
                              QStringLiteral("--delete-on-close"), QStringLiteral("-p"),
                              QStringLiteral("__tl_run_with_full_inspection__=yes")}));
        const QFileInfo file(arguments.at(5));
        QVERIFY(file.fileName().startsWith(QStringLiteral("tl-viewspace-")) && file.fileName().endsWith(QStringLiteral(".qzt")));
        QCOMPARE(file.absolutePath(), QFileInfo(vxk::zyvTempDir()).absoluteFilePath());
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        const std::optional<QZYVViewspace> viewspace = QZYVJsonViewspaceSaver::loadFromFile(file.filePath());
        QVERIFY(viewspace);
        QVERIFY(!viewspace->cleanupDatasets());
        const QStringList expected = parameters
            + QStringList{QStringLiteral("METAFILE"), QStringLiteral("roads.fmf"), QStringLiteral("IDLIST"), QStringLiteral("main,side")};
        QCOMPARE(viewspace->datasets(0).size(), 2);
        for (const QZYVViewspace::Dataset& dataset : viewspace->datasets(0)) {
            QCOMPARE(dataset.format, QStringLiteral("CSV"));
            QCOMPARE(dataset.parameters, expected);
        }
        QCOMPARE(viewspace->datasets(0).at(1).dataset, QStringLiteral("/data/b.csv"));
        QFile::remove(file.filePath());

        // With the source prompt and no parameters: no -p, and only SKIP_PROMPT_IF_VALID for the dataset.
        manager.visualizeDataset(QStringLiteral("KDQ"), {QStringLiteral("/data/c.kdq")}, {}, true, true, true);
        QCOMPARE(manager.lastViewerArguments().size(), 3);
        QCOMPARE(manager.lastViewerArguments().at(1), QStringLiteral("--delete-on-close"));
        const std::optional<QZYVViewspace> second = QZYVJsonViewspaceSaver::loadFromFile(manager.lastViewerArguments().at(2));
        QVERIFY(second && second->cleanupDatasets());
        QCOMPARE(second->datasets(0).first().parameters,
                 (QStringList{QStringLiteral("SKIP_PROMPT_IF_VALID"), QStringLiteral("yes")}));
        QFile::remove(manager.lastViewerArguments().at(2));
    }

    // Copies for the separate viewer: the cache file's family (its numbered part and a side file of
    // another suffix) is copied beside a new stem, owner only; only the cache file's own copy is listed.
    void copiedDatasetFamilies()
    {
        QTemporaryDir source;
        const auto write = [&source](const QString& name, const QByteArray& data) {
            QFile f(source.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        QVERIFY(write(QStringLiteral("roads.kdq"), "main\n") && write(QStringLiteral("roads_1.kdq"), "part\n")
                && write(QStringLiteral("roads.kdq.info"), "info\n") && write(QStringLiteral("other.kdq"), "no\n"));
        TLVisualizerManager manager(nullptr);
        const QStringList copies = manager.getCopiedDatasetNames({source.filePath(QStringLiteral("roads.kdq"))});
        QCOMPARE(copies.size(), 1);
        const QFileInfo copy(copies.first());
        QCOMPARE(copy.absolutePath(), QFileInfo(vxk::zyvTempDir()).absoluteFilePath());
        QVERIFY(copy.fileName().startsWith(QStringLiteral("lq-tl-cache-")));
        QVERIFY(copy.fileName().endsWith(QStringLiteral("--roads.kdq"))); // no workspace: an empty prefix
        QCOMPARE(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QFile copied(copy.filePath());
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("main\n"));
        const QString stem = copy.filePath().chopped(QStringLiteral("-roads.kdq").size());
        QVERIFY(!QFile::exists(stem)); // the placeholder goes
        QVERIFY(QFile::exists(stem + QStringLiteral("-roads_1.kdq")));
        QVERIFY(QFile::exists(stem + QStringLiteral("-roads.kdq.info")));
        QVERIFY(!QFile::exists(stem + QStringLiteral("-other.kdq")));
        for (const QString& name : {QStringLiteral("-roads.kdq"), QStringLiteral("-roads_1.kdq"), QStringLiteral("-roads.kdq.info")})
            QFile::remove(stem + name);

        // A port's cache is named like a numbered part ("<id>_2.kdq"): its own copy is still listed.
        const QStringList port = manager.getCopiedDatasetNames({source.filePath(QStringLiteral("roads_1.kdq"))});
        QCOMPARE(port.size(), 1);
        QVERIFY(port.first().endsWith(QStringLiteral("--roads_1.kdq")));
        QFile::remove(port.first());
    }

    // A port inside a loop shows the store of the iteration the loop is in, once the engine wrote one.
    void loopPortsShowTheirIterationStore()
    {
        TLSuperDoc superDoc;
        TLMainDoc* main = superDoc.mainDocument();
        TLTransformerNode* step = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        TLLoopNode* loop = main->addLoop(QStringLiteral("L"), QRectF(-50, -50, 300, 200));
        loop->addToContents({step->id()});
        TLDataCacheManager* caches = superDoc.dataCacheManager();
        QVERIFY(caches->validateCacheDir());
        TLFeatPort* port = step->outputs().first();
        const QString store = port->featureStoreFile(caches->cacheDir());
        const QString second = TLDataCacheManager::iterationCachePath(store, 2);
        QFile file(second);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{}\n") > 0);
        file.close();
        const auto cleanup = qScopeGuard([caches] { caches->removeCacheFiles(); });

        TLVisualizerManager manager(nullptr);
        QCOMPARE(manager.featureStoreInfo({port}).datasets, QStringList{store});
        loop->setCurrentIterationCount(2);
        QCOMPARE(manager.featureStoreInfo({port}).datasets, QStringList{second});
        loop->setCurrentIterationCount(1);
        QCOMPARE(manager.featureStoreInfo({port}).datasets, QStringList{store});
    }
};

ZYV_TEST_MAIN(TestVisualizerManager)
#include "tst_visualizermanager.moc"
