#include "zyvtest.h"

#include <wsmodel/izqwcomponentreader.h>
#include <wsmodel/jsoncomponentwriter.h>
#include <wsmodel/tlmaindoc.h>
#include <wsmodel/tlsuperdoc.h>
#include <wsmodel/tlsuperdocsaver.h>
#include <wsmodel/workspacepassword.h>
#include <wsmodel/workspacesaver.h>

#include <QFile>
#include <QIODevice>
#include <QtCore/QTemporaryDir>

// The component reader reads the header of the workspace files the model writes.
class TestComponentReaderWorkspace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheHeaderOfAWrittenWorkspace();
    void tellsJsonWorkspacesApart();
};

void TestComponentReaderWorkspace::readsTheHeaderOfAWrittenWorkspace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zqw"));
    TLSuperDoc sd;
    sd.primaryDocument()->setParameterValue(QStringLiteral("DESCRIPTION"),
                                            QStringLiteral("Roads, \"rivers\" & more\nlines"));
    sd.primaryDocument()->setParameterValue(WorkspacePassword::kParmPassword, QStringLiteral("secret"));
    QVERIFY(WorkspaceSaver(&sd, path).save());
    QVERIFY(IZQWComponentReader::isValidZQWFile(path));
    auto reader = IZQWComponentReader::create(path);
    QStringList errors;
    QVERIFY(reader->read(path, errors));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(reader->headerTag(QStringLiteral("DESCRIPTION")), QStringLiteral("Roads, \"rivers\" & more\nlines"));
    QCOMPARE(reader->headerTag(QStringLiteral("LAST_SAVE_BUILD")), QStringLiteral("26345"));
    const QString stored = reader->headerTag(QStringLiteral("PASSWORD"));
    QVERIFY(WorkspacePassword::isHash(stored));
    QVERIFY(ui::core::verifyWorkspacePassword(QStringLiteral("secret"), stored));
}

void TestComponentReaderWorkspace::tellsJsonWorkspacesApart()
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("w.json"));
    {
        TLSuperDoc sd;
        sd.mainDocument()->addTransformer(QStringLiteral("Creator"));
        QFile f(json);
        QVERIFY(f.open(QIODevice::WriteOnly));
        JSONComponentWriter writer(&f, sd.documentType());
        TLSuperDocSaver saver(&sd, writer);
        QVERIFY(saver.saveAll());
    }
    QVERIFY(IZQWComponentReader::isValidJSONWorkspace(json));
    const QString other = dir.filePath(QStringLiteral("other.json"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"type": "FeatureCollection", "features": []})");
    f.close();
    QVERIFY(!IZQWComponentReader::isValidJSONWorkspace(other));
}

ZYV_TEST_MAIN(TestComponentReaderWorkspace)
#include "tst_componentreaderworkspace.moc"
