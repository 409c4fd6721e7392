#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/formatutil.h"
#include "prompter/qzyvformatdialog.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QTest>

using namespace docfixture;

class TestDatasetRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        loadCatalogue();
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init() { resetInteractions(); }

    // A reader chosen in the format dialog: the format guessed from the dataset, the settings kept on
    // the new dataset (one undoable step), the answers as directives.
    void readerFromTheFormatDialog()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Add Reader");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QZYVFormatDialog::kDatasetParameter, QStringLiteral("/in/roads.csv")},
                         {QStringLiteral("SEPARATOR"), QStringLiteral(";")}};
        QZYVInteraction::pushAnswer(answer);
        QString format;
        QString chosen;
        QList<QString> directives;
        QVERIFY(c.controller->getDatasetWithDirectives(main, QStringLiteral("/in/roads.csv"), QStringLiteral("READER"),
                                                       true, format, chosen, directives));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(format, QStringLiteral("CSV"));
        QCOMPARE(chosen, QStringLiteral("/in/roads.csv"));
        QCOMPARE(directives.size(), 10);
        QCOMPARE(directives.at(0), QStringLiteral("RUNTIME_MACROS"));
        QVERIFY(directives.at(1).contains(QStringLiteral("SEPARATOR,;")));
        QCOMPARE(directives.at(4), QStringLiteral("METAFILE"));
        QCOMPARE(directives.at(8), QStringLiteral("IDLIST"));
        QCOMPARE(main->readers().size(), 1);
        DatasetMgr* reader = main->datasetMgr(main->readers().first());
        QCOMPARE(reader->getFormatName(), QStringLiteral("CSV"));
        QCOMPARE(reader->dataset(), QStringLiteral("/in/roads.csv"));
        QCOMPARE(reader->getParameterValue(reader->getKeywordSpecificParameterName(QStringLiteral("SEPARATOR"))),
                 QStringLiteral(";"));
        QCOMPARE(c.doc->operationStack().count(), 1);
        c.doc->operationStack().undo();
        QVERIFY(main->readers().isEmpty());
    }

    // Cancelled: nothing added, the directives as they were.
    void cancelledRequest()
    {
        Controlled c;
        QZYVInteraction::pushAnswer(QStringLiteral("Add Writer"), QStringLiteral("Cancel"), true);
        QString format = QStringLiteral("GEOJSON");
        QString chosen;
        QList<QString> directives{QStringLiteral("KEEP"), QStringLiteral("1")};
        QVERIFY(!c.controller->getDatasetWithDirectives(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false,
                                                        format, chosen, directives));
        QCOMPARE(directives.size(), 2);
        QVERIFY(!c.controller->getDataset(c.doc->mainDocument(), QString(), QStringLiteral("WRITER"), false));
        QVERIFY(c.doc->mainDocument()->writers().isEmpty());
        QCOMPARE(recordsWith(QStringLiteral("Add Writer")).size(), 2);
    }
};

ZYV_TEST_MAIN(TestDatasetRequest)
#include "tst_datasetrequest.moc"
