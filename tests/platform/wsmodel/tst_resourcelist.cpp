#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/tlparameterownerentry.h"
#include "wsmodel/tlsubdoc.h"

using namespace wsfixture;
using ui::param::def::guitype::ParameterResourceType;

namespace {

QStringList reslistUses(const QList<TLParameterOwnerEntry>& uses)
{
    QStringList words;
    for (const TLParameterOwnerEntry& use : uses)
        words.append(use.owner()->ownerLabel() + QLatin1Char('.') + use.name());
    return words;
}

// A transformer whose CONNECTION parameter chooses a database connection.
TLTransformerNode* reslistSql(Workspace& ws, TLDoc* doc, const QString& name, const QString& value)
{
    TLTransformerNode* node = doc->addTransformer(QStringLiteral("SQLExecutor"), name, QPointF(), TLObject::INVALID_ID, 0, 0);
    Q_UNUSED(ws);
    TLParameterDef def;
    def.name = QStringLiteral("CONNECTION");
    def.guiType = QStringLiteral("NAMED_DB_CONNECTION POSTGRES");
    node->addParameter(def, value);
    return node;
}

void reslistAddUserParameter(TLDoc* doc, const QString& name, const QString& guiType, const QString& value)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

} // namespace

class TestResourceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedConnectionUsesOfEveryDocument();
    void anUpdatedParameterIsReportedToItsViews();
};

void TestResourceList::namedConnectionUsesOfEveryDocument()
{
    Workspace ws;
    TLTransformerNode* sql = reslistSql(ws, ws.doc(), QStringLiteral("Sql"), QStringLiteral("Roads DB"));
    TLTransformerNode* log = ws.transformer(QStringLiteral("Log"));
    TLParameterDef text;
    text.name = QStringLiteral("LOG_MESSAGE");
    log->addParameter(text, QStringLiteral("Roads DB"));
    reslistAddUserParameter(ws.doc(), QStringLiteral("DB"), QStringLiteral("NAMED_DB_CONNECTION POSTGRES"),
                            QStringLiteral("Roads DB"));
    reslistAddUserParameter(ws.doc(), QStringLiteral("TITLE"), QStringLiteral("TEXT"), QStringLiteral("Roads DB"));
    // Parameters that choose a connection, not the ones that merely hold a connection's name.
    QCOMPARE(reslistUses(ws.doc()->getResourceList(ParameterResourceType::NamedConnection)),
             (QStringList{QStringLiteral("User Parameters.DB"), sql->ownerLabel() + QStringLiteral(".CONNECTION")}));

    // A custom transformer's document counts too, after the main document.
    TLSubDoc* custom = ws.superDoc->createSubDocument(QStringLiteral("Custom"));
    reslistSql(ws, custom, QStringLiteral("Inner"), QString());
    const QList<TLParameterOwnerEntry> all = ws.superDoc->getResourceList(ParameterResourceType::NamedConnection);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.last().document(), custom);
    QCOMPARE(all.last().name(), QStringLiteral("CONNECTION"));
}

void TestResourceList::anUpdatedParameterIsReportedToItsViews()
{
    Workspace ws;
    TLTransformerNode* sql = reslistSql(ws, ws.doc(), QStringLiteral("Sql"), QStringLiteral("Roads DB"));
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    n->batches.clear();
    sql->updateParameter(QStringLiteral("CONNECTION"));
    QCOMPARE(n->allSignals().size(), 1);
    QVERIFY2(n->allSignals().first().startsWith(QStringLiteral("modified:%1=").arg(sql->id())),
             qPrintable(n->allSignals().join(' ')));
    // A name the owner does not have is ignored.
    n->batches.clear();
    sql->updateParameter(QStringLiteral("NO_SUCH"));
    QVERIFY(n->allSignals().isEmpty());
}

ZYV_TEST_MAIN(TestResourceList)
#include "tst_resourcelist.moc"
