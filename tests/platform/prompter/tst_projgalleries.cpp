/*
 * Tests the galleries that list coordinate systems and transformations from PROJ's database. The
 * normal cases open a gallery on the installed database and look at its model, which keeps all
 * entries, the matches of the current filter and the rows already handed to the view as separate
 * counts. The failing cases point PROJ_DATA at a temporary folder and expect the same reason from
 * the catalogue reader and from the gallery's message box.
 */
#include "zyvtest.h"

#include "prompter/qzyvcoordsysgallery.h"
#include "prompter/qzyvprojcatalogue.h"
#include "prompter/qzyvprojcataloguemodel.h"
#include "prompter/qzyvtransformationgallery.h"
#include "widgets/qzyvinteraction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Points PROJ_DATA at a folder for the life of the object.
struct ProjData
{
    // The old value is saved in the initializer list, before the body overwrites the variable.
    explicit ProjData(const QString& folder) : old(qgetenv("PROJ_DATA")) { qputenv("PROJ_DATA", folder.toLocal8Bit()); }
    ~ProjData()
    {
        // qgetenv() gives an empty array for a variable that is not set, so an empty value is
        // restored by unsetting it.
        if (old.isEmpty())
            qunsetenv("PROJ_DATA");
        else
            qputenv("PROJ_DATA", old);
    }
    QByteArray old;
};

// Gives the codes of the current matches in model order. An index in this list is therefore also
// the index for match(), which the tests use to find an entry by its code.
QStringList projCodes(const QZYVProjCatalogueModel& model)
{
    QStringList codes;
    for (int i = 0; i < model.matchCount(); ++i)
        codes << model.match(i).code;
    return codes;
}

} // namespace

// The coordinate-system and transformation galleries over PROJ's database: what they list, the
// filter, the batches the view is handed, and databases that cannot serve.
class TestProjGalleries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    void coordinateSystemsListAndFilter()
    {
        QZYVCoordSysGallery gallery(1, nullptr);
        QVERIFY2(gallery.readError().isEmpty(), qPrintable(gallery.readError()));
        QZYVProjCatalogueModel* model = gallery.catalogueModel();
        QVERIFY(model->entryCount() > 1000);
        QVERIFY(projCodes(*model).contains(QStringLiteral("EPSG:4326")));
        // Handed to the view a batch at a time.
        QCOMPARE(model->rowCount(), QZYVProjCatalogueModel::kBatch);
        QVERIFY(model->canFetchMore({}));
        model->fetchMore({});
        QCOMPARE(model->rowCount(), 2 * QZYVProjCatalogueModel::kBatch);

        // Every word of the filter, in any letter case, in the code, name or kind.
        gallery.filterField()->setText(QStringLiteral("wgs 84"));
        // Checked from both sides: a filter that dropped everything would make the loop below pass
        // without testing anything.
        QVERIFY(model->matchCount() > 0 && model->matchCount() < model->entryCount());
        const QStringList codes = projCodes(*model);
        QVERIFY(codes.contains(QStringLiteral("EPSG:4326")));
        QVERIFY(!codes.contains(QStringLiteral("EPSG:27700"))); // OSGB36 / British National Grid
        for (int i = 0; i < model->matchCount(); ++i) {
            const QZYVProjCatalogue::Entry& entry = model->match(i);
            const QString text = (entry.code + entry.name + entry.detail).toLower();
            QVERIFY2(text.contains(QLatin1String("wgs")) && text.contains(QLatin1String("84")), qPrintable(entry.name));
        }
        // The check above has shown that the code is present, so the index can't be -1.
        const int row = int(codes.indexOf(QStringLiteral("EPSG:4326")));
        QCOMPARE(model->match(row).name, QStringLiteral("WGS 84"));
        // Emptying the filter must bring all entries back, not just those of the last match.
        gallery.filterField()->setText(QString());
        QCOMPARE(model->matchCount(), model->entryCount());
    }

    void transformationsStartFromTheirArguments()
    {
        // The second argument is the selection to start with and the third the filter text; both
        // must be in place without any user action.
        QZYVTransformationGallery gallery(2, {QStringLiteral("EPSG:1188")}, QStringLiteral("wgs 84"), nullptr);
        QVERIFY2(gallery.readError().isEmpty(), qPrintable(gallery.readError()));
        QVERIFY(gallery.catalogueModel()->entryCount() > 100);
        QCOMPARE(gallery.filterField()->text(), QStringLiteral("wgs 84"));
        QCOMPARE(gallery.selectedCodes(), QStringList{QStringLiteral("EPSG:1188")});
        const QStringList codes = projCodes(*gallery.catalogueModel());
        const QZYVProjCatalogue::Entry& entry = gallery.catalogueModel()->match(int(codes.indexOf("EPSG:1188")));
        QVERIFY2(entry.detail.contains(QLatin1String("EPSG:4326")), qPrintable(entry.detail));
    }

    void databasesThatCannotServe_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The "missing" kind takes neither branch in the test, so the folder stays without a
        // proj.db.
        QTest::newRow("missing") << "missing" << "does not exist";
        QTest::newRow("not a database") << "text" << "";
        QTest::newRow("another schema") << "schema" << "is not a PROJ database";
    }
    void databasesThatCannotServe()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("proj.db"));
        if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is flushed and closed when it goes out of scope at the end of this branch,
            // before the catalogue reads it.
            file.write("not an SQLite database at all, only some text that is long enough to be read.\n");
        } else if (kind == QLatin1String("schema")) {
            // A connection name of its own keeps this database apart from the default connection.
            // The handle lives only inside this branch, as removeDatabase() must not run while a
            // QSqlDatabase for that name still exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-schema"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE crs (code TEXT)")));
            db.close();
        }
        // For the other two kinds the name was never added and the call does nothing.
        QSqlDatabase::removeDatabase(QStringLiteral("other-schema"));
        // Declared after the folder and so destroyed before it: PROJ_DATA is restored before the
        // temporary folder is deleted.
        ProjData projData(folder.path());
        QString error;
        QVERIFY(QZYVProjCatalogue::read(QZYVProjCatalogue::CoordinateSystems, &error).isEmpty());
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(error.contains(path));

        // The gallery says so in a box with the reason, and shows nothing.
        QZYVCoordSysGallery gallery(1, nullptr);
        // The answer is queued before exec(), which would otherwise meet the box with no reply
        // waiting.
        QZYVInteraction::pushAnswer(QStringLiteral("Coordinate Systems"), QStringLiteral("Ok"));
        // Ok closes only the message box; the gallery itself has nothing to choose and ends as
        // rejected.
        QCOMPARE(gallery.exec(), int(QDialog::Rejected));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("No coordinate systems are installed."));
        // The box must give the very reason that the direct read() returned, not a text of its
        // own.
        QCOMPARE(QZYVInteraction::last().informative, error);
    }
};

ZYV_TEST_MAIN(TestProjGalleries)
#include "tst_projgalleries.moc"
