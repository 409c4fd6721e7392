#include "zyvtest.h"

#include "run/tlvisualizermanager.h"
#include "toolkit/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
};

ZYV_TEST_MAIN(TestVisualizerManager)
#include "tst_visualizermanager.moc"
