#include "zyvtest.h"

#include "wsmodelfixture.h"
#include "zyvtestcatalogue.h"

#include "wsmodel/tlparameterownerentry.h"

using namespace wsfixture;
using ui::param::def::guitype::ParameterResourceType;

// The parameters of a transformer the catalogue defines that choose a named connection: the
// catalogue's form says which of them do, and their own records say it for those the form lacks.
class TestCatalogueResourceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void theFormDecidesElseTheRecord();
};

void TestCatalogueResourceList::theFormDecidesElseTheRecord()
{
    Workspace ws;
    TLTransformerNode* sql =
        ws.doc()->addTransformer(QStringLiteral("SQLExecutor"), QStringLiteral("Sql"), QPointF(), TLObject::INVALID_ID, 0, 0);
    QVERIFY(sql->isAvailable());
    const auto add = [sql](const char* name, const char* guiType) {
        TLParameterDef def;
        def.name = QString::fromLatin1(name);
        def.guiType = QString::fromLatin1(guiType);
        sql->addParameter(def, QStringLiteral("Roads DB"));
    };
    add("CONNECTION", "TEXT"); // the form chooses a database connection
    add("EXTRA_DB", "NAMED_DB_CONNECTION POSTGRES");
    add("EXTRA_TEXT", "TEXT");
    add("EXTRA_WEB", "NAMED_CONNECTION Box");
    QStringList uses;
    for (const TLParameterOwnerEntry& use : ws.doc()->getResourceList(ParameterResourceType::NamedConnection))
        uses.append(use.name());
    QCOMPARE(uses, (QStringList{QStringLiteral("CONNECTION"), QStringLiteral("EXTRA_DB"), QStringLiteral("EXTRA_WEB")}));
}

ZYV_TEST_MAIN(TestCatalogueResourceList)
#include "tst_catalogueresourcelist.moc"
