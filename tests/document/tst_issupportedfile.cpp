/*
 * Checks which files are accepted as workspaces or packages, given a file and a mask of the kinds
 * the caller wants. Most cases are decided by the suffix and the mask alone, with paths that need
 * not exist. JSON is the exception: its content counts, so those cases write real files first.
 */
#include "zyvtest.h"

#include "document/tlissupportedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

using Kinds = vxk::EnumBitMask<TLFileType>;

class TestIsSupportedFile : public QObject
{
    Q_OBJECT

private slots:
    void bySuffix_data();
    void bySuffix();
    void jsonNeedsAWorkspaceInside();
};

void TestIsSupportedFile::bySuffix_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<unsigned>("kinds");
    QTest::addColumn<bool>("supported");
    // The mask is 2 for documents plus 4 for packages; the last rows pass 1, 2 or 4 alone to show
    // that a matching suffix is not enough when its kind is not asked for.
    const unsigned documentAndPackage = 6;
    QTest::newRow("workspace") << "/w/a.zqw" << documentAndPackage << true;
    QTest::newRow("template") << "/w/a.zqwt" << documentAndPackage << true;
    QTest::newRow("mapping file") << "/w/a.zyv" << documentAndPackage << true;
    QTest::newRow("custom format") << "/w/a.zds" << documentAndPackage << true;
    QTest::newRow("transformer definition") << "/w/a.zqx" << documentAndPackage << true;
    QTest::newRow("package") << "/w/a.zpkg" << documentAndPackage << true;
    QTest::newRow("suffix compared in lower case") << "/w/A.ZQW" << documentAndPackage << true;
    QTest::newRow("transformer list is no document") << "/w/a.zqxlist" << documentAndPackage << false;
    QTest::newRow("data file") << "/w/roads.csv" << documentAndPackage << false;
    QTest::newRow("no suffix") << "/w/README" << documentAndPackage << false;
    QTest::newRow("package when only documents are asked") << "/w/a.zpkg" << 2u << false;
    QTest::newRow("workspace when only packages are asked") << "/w/a.zqw" << 4u << false;
    QTest::newRow("the other kind alone accepts nothing") << "/w/a.zqw" << 1u << false;
    // With no file to look into, a JSON path is refused rather than judged by its suffix.
    QTest::newRow("missing JSON file") << "/nowhere/a.json" << documentAndPackage << false;
}

void TestIsSupportedFile::bySuffix()
{
    QFETCH(QString, file);
    QFETCH(unsigned, kinds);
    QFETCH(bool, supported);
    QCOMPARE(TLIsSupportedFile(QFileInfo(file), Kinds::fromBits(kinds)), supported);
}

void TestIsSupportedFile::jsonNeedsAWorkspaceInside()
{
    QTemporaryDir dir;
    // The QFile is closed when the lambda returns, so the content is on disk before the check
    // opens it.
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return QFileInfo(file.fileName());
    };
    const Kinds documents{TLFileType::Document};
    // Valid JSON that is no workspace, text that does not parse and an empty file are each
    // refused.
    QVERIFY(!TLIsSupportedFile(write("plain.json", R"({"name": "not a workspace"})"), documents));
    QVERIFY(!TLIsSupportedFile(write("broken.json", "{ nope"), documents));
    QVERIFY(!TLIsSupportedFile(write("empty.json", ""), documents));
}

ZYV_TEST_MAIN(TestIsSupportedFile)
#include "tst_issupportedfile.moc"
