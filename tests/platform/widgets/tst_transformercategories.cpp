/*
 * Checks which category names are gathered from two sources: the transformers installed in a
 * folder, and a catalogue file read into a cache. The test writes its own fixture files into a
 * temporary folder, loads both sources from them, and builds the category map with both, with one
 * at a time and with neither. Either pointer may be null, and that source then adds nothing. The
 * files have to be written before loadTransformers() and readCatalogue() run, as both take their
 * data from disk.
 */
#include "zyvtest.h"

#include "catalogue/transformermgr.h"
#include "server/cache.h"
#include "widgets/qzyvtransformercategories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Makes the parent folders first, because QFile::open() does not create them. Returns false if the
// file cannot be opened or the number of bytes written differs from the content's size.
bool writeCategoryFixture(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestTransformerCategories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedAndCatalogueCategoriesOnce()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString bundled = folder.filePath(QStringLiteral("bundled"));
        QVERIFY(writeCategoryFixture(bundled + QStringLiteral("/categories.json"),
                                     R"({"categories": [{"name": "Filters"}, {"name": "Geometries"}]})"));
        QVERIFY(writeCategoryFixture(bundled + QStringLiteral("/transformers/Sorter.json"), R"({
            "info": {"name": "Sorter", "categories": ["Filters", "Geometries"]},
            "versions": [{"version": 1, "inputPorts": ["INPUT"], "outputPorts": ["OUTPUT"],
                          "parameters": ["GUI TEXT XFORMER_NAME Transformer Name:"]}]})"));
        // These entries cover the special cases: " Web " has to come out trimmed, the category of
        // the hidden entry must not appear, and an empty category adds no key.
        QVERIFY(writeCategoryFixture(folder.filePath(QStringLiteral("catalogue.json")), R"({
            "transformers": [
                {"name": "acme.Cleaner", "categories": ["Geometries", " Web "]},
                {"name": "acme.Secret", "categories": ["Hidden Things"], "hidden": true},
                {"name": "acme.Blank", "categories": [""]}
            ]})"));

        TransformerMgr manager;
        // This test does not create the user folder, so the Sorter in the bundled folder is the
        // one installed transformer.
        manager.setFolders(bundled, folder.filePath(QStringLiteral("user")));
        manager.loadTransformers();
        const std::unique_ptr<zyv::pellox_rest_api::Cache> cache =
            zyv::pellox_rest_api::Cache::readCatalogue(folder.filePath(QStringLiteral("catalogue.json")));
        QVERIFY(cache);

        const QZYVTransformerCategories both(cache.get(), &manager);
        // Geometries is in both sources but is listed once, and values() has to give the same
        // texts as the keys, in the same order.
        QCOMPARE(both.table().keys(), QStringList({"Filters", "Geometries", "Web"}));
        QCOMPARE(both.values(), QStringList({"Filters", "Geometries", "Web"}));

        QCOMPARE(QZYVTransformerCategories(nullptr, &manager).table().keys(),
                 QStringList({"Filters", "Geometries"}));
        QCOMPARE(QZYVTransformerCategories(cache.get(), nullptr).table().keys(),
                 QStringList({"Geometries", "Web"}));
        QVERIFY(QZYVTransformerCategories(nullptr, nullptr).isEmpty());
    }
};

ZYV_TEST_MAIN(TestTransformerCategories)
#include "tst_transformercategories.moc"
