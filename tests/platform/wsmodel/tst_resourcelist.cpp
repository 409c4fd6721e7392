/*
 * Checks which parameters count as uses of a resource, be it a named connection, a format or
 * another parameter, and what is gathered from them for publishing. The helpers add parameters
 * whose gui type or definition chooses a resource, and the tests set them beside parameters that
 * merely hold the same text. getResourceList() is asked of one document or of the whole
 * TLSuperDoc, and reslistUses() turns its entries into words, so one comparison covers both
 * content and order. Two further tests look at the signal for an updated parameter and at the file
 * formats of readers and writers.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "wsmodel/serverparametermgr.h"
#include "wsmodel/tlparameterownerentry.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/zyvcorvixmetadata.h"

using namespace wsfixture;
using ui::param::def::guitype::ParameterResourceType;

namespace {

// Gives "owner label.parameter name" for an entry, as in "User Parameters.DB". Order and
// duplicates are kept, so a use listed twice would fail a comparison.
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
    // This gui type is what makes the parameter a use of a connection; the value may be empty and
    // it still counts.
    def.guiType = QStringLiteral("NAMED_DB_CONNECTION POSTGRES");
    node->addParameter(def, value);
    return node;
}

// The parameter counts by its guiType alone: "TEXT" makes one that holds text,
// "NAMED_DB_CONNECTION POSTGRES" one that chooses a connection.
void reslistAddUserParameter(TLDoc* doc, const QString& name, const QString& guiType, const QString& value)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    TLParameterDef def;
    def.name = name;
    def.guiType = guiType;
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

// A user parameter whose definition chooses a reader format.
void reslistAddFormatParameter(TLDoc* doc, const QString& name, const QString& value)
{
    // Here the choice of a format is stated by the settings of a definition and not by a gui type
    // string. The parts are filled from the inside out, the choices before the definition and the
    // definition before def, and the name is set on the definition.
    ui::param::def::Parameter definition;
    definition.setName(name);
    definition.setSettings(ui::param::def::DropdownSettings());
    ui::param::def::ChoiceSettings choices;
    choices.choiceSetSettings = ui::param::def::ChoiceSettings::ReaderSettings();
    definition.setChoiceSettings(choices);
    TLParameterDef def;
    def.setParameter(definition);
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

} // namespace

class TestResourceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedConnectionUsesOfEveryDocument();
    void anUpdatedParameterIsReportedToItsViews();
    void formatAndParameterUses();
    void namedConnectionsForPublishing();
    void fileFormatsOfReadersAndWriters();
};

// The same text "Roads DB" is put into four parameters, two that choose a connection and two plain
// ones, so a search by value would give four uses where two are right.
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
    // Two uses from the main document and the one of Inner, which counts although its value is
    // empty.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.last().document(), custom);
    QCOMPARE(all.last().name(), QStringLiteral("CONNECTION"));
}

void TestResourceList::anUpdatedParameterIsReportedToItsViews()
{
    Workspace ws;
    TLTransformerNode* sql = reslistSql(ws, ws.doc(), QStringLiteral("Sql"), QStringLiteral("Roads DB"));
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    // Drops what was recorded while the node was being set up, so the count below belongs to
    // updateParameter() alone.
    n->batches.clear();
    sql->updateParameter(QStringLiteral("CONNECTION"));
    QCOMPARE(n->allSignals().size(), 1);
    // Only the start is compared: for id 12 it is "modified:12=", and what follows the equals sign
    // is left open.
    QVERIFY2(n->allSignals().first().startsWith(QStringLiteral("modified:%1=").arg(sql->id())),
             qPrintable(n->allSignals().join(' ')));
    // A name the owner does not have is ignored.
    n->batches.clear();
    sql->updateParameter(QStringLiteral("NO_SUCH"));
    QVERIFY(n->allSignals().isEmpty());
}

// Uses of a parameter are found in values, through $(NAME), whereas uses of a format come from the
// definition. The value "CSV" plays no part in the latter.
void TestResourceList::formatAndParameterUses()
{
    Workspace ws;
    reslistAddUserParameter(ws.doc(), QStringLiteral("DIR"), QStringLiteral("DIRNAME"), QStringLiteral("/data"));
    reslistAddUserParameter(ws.doc(), QStringLiteral("OUT"), QStringLiteral("TEXT"), QStringLiteral("$(DIR)/out"));
    // A reference to itself, and to something that is no parameter, are no uses.
    reslistAddUserParameter(ws.doc(), QStringLiteral("SELF"), QStringLiteral("TEXT"), QStringLiteral("$(SELF)$(HOME"));
    reslistAddUserParameter(ws.doc(), QStringLiteral("ENV"), QStringLiteral("TEXT"), QStringLiteral("$(NO_SUCH)"));
    reslistAddFormatParameter(ws.doc(), QStringLiteral("SOURCE_FORMAT"), QStringLiteral("CSV"));
    TLTransformerNode* log = ws.transformer(QStringLiteral("Log"));
    TLParameterDef text;
    text.name = QStringLiteral("LOG_MESSAGE");
    log->addParameter(text, QStringLiteral("writing to $(DIR)"));

    // Two references hold: OUT and the log message both name DIR. SELF names itself and then opens
    // a reference it does not close, and ENV names a parameter that does not exist. DIR itself is
    // referred to but refers to nothing.
    QCOMPARE(reslistUses(ws.doc()->getResourceList(ParameterResourceType::Parameter)),
             (QStringList{QStringLiteral("User Parameters.OUT"), log->ownerLabel() + QStringLiteral(".LOG_MESSAGE")}));
    QCOMPARE(reslistUses(ws.doc()->getResourceList(ParameterResourceType::Format)),
             QStringList{QStringLiteral("User Parameters.SOURCE_FORMAT")});
    // No parameter type chooses a transformer.
    QVERIFY(ws.doc()->getResourceList(ParameterResourceType::Transformer).isEmpty());
    QVERIFY(ws.doc()->getResourceList(ParameterResourceType::None).isEmpty());
}

// Three transformers and three user parameters come down to three connections: Sql and Sql2 share
// one, Sql3 names none, and CHOSEN is plain text that counts only through VIA.
void TestResourceList::namedConnectionsForPublishing()
{
    using ZYVCorvixMetadata::NamedConnection;
    Workspace ws;
    reslistSql(ws, ws.doc(), QStringLiteral("Sql"), QStringLiteral("Roads DB"));
    reslistSql(ws, ws.doc(), QStringLiteral("Sql2"), QStringLiteral("Roads DB")); // the same connection again
    reslistSql(ws, ws.doc(), QStringLiteral("Sql3"), QString()); // names none
    // The expected entry has the type Azure, so of the names separated by % the first is taken.
    reslistAddUserParameter(ws.doc(), QStringLiteral("STORAGE"), QStringLiteral("NAMED_CONNECTION Azure%Box"),
                            QStringLiteral("Blob"));
    reslistAddUserParameter(ws.doc(), QStringLiteral("CHOSEN"), QStringLiteral("TEXT"), QStringLiteral("Parcels DB"));
    // The value is a reference, so the connection is listed under the expanded name "Parcels DB"
    // and not as "$(CHOSEN)".
    reslistAddUserParameter(ws.doc(), QStringLiteral("VIA"), QStringLiteral("NAMED_DB_CONNECTION POSTGIS"),
                            QStringLiteral("$(CHOSEN)"));
    // The mode is kept by connection name. The other two connections have none set and are
    // expected with UploadOn.
    ws.doc()->serverParameterMgr()->setConnectionUploadMode(QStringLiteral("Blob"), NamedConnection::UploadOff);

    const QList<NamedConnection> connections = ws.superDoc->namedConnectionsForZYVCorvix();
    // User parameters come first (the owners' order), then the transformers; references are expanded.
    const QList<NamedConnection> expected{
        {QStringLiteral("Azure"), QStringLiteral("Blob"), QString(), NamedConnection::Web, NamedConnection::UploadOff},
        {QStringLiteral("POSTGIS"), QStringLiteral("Parcels DB"), QStringLiteral("POSTGIS"), NamedConnection::Database,
         NamedConnection::UploadOn},
        {QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"), QStringLiteral("POSTGRES"), NamedConnection::Database,
         NamedConnection::UploadOn},
    };
    // Compared before the loop, which indexes both lists by the length of the expected one.
    QCOMPARE(connections.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The name is compared on its own first, so that a failure prints the two names before the
        // whole entries are compared.
        QCOMPARE(connections[i].name, expected[i].name);
        QCOMPARE(connections[i], expected[i]);
    }
}

// Two CSV readers give the format once, and POSTGRES is left out because it is not a file format.
// Readers and writers are asked for separately.
void TestResourceList::fileFormatsOfReadersAndWriters()
{
    Workspace ws;
    ws.doc()->addReader(QStringLiteral("CSV"), QStringLiteral("/data/a.csv"));
    ws.doc()->addReader(QStringLiteral("POSTGRES"), QStringLiteral("roads"));
    ws.doc()->addReader(QStringLiteral("CSV"), QStringLiteral("/data/b.csv"));
    ws.doc()->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("/out/a.json"));
    QCOMPARE(ws.superDoc->fileFormats(TLSuperDoc::ReaderFileFormats), QStringList{QStringLiteral("CSV")});
    QCOMPARE(ws.superDoc->fileFormats(TLSuperDoc::WriterFileFormats), QStringList{QStringLiteral("GEOJSON")});
    // Nothing has been added to this one, and the answer must be an empty list.
    TLSuperDoc withoutMain;
    QVERIFY(withoutMain.fileFormats(TLSuperDoc::ReaderFileFormats).isEmpty());
}

ZYV_TEST_MAIN(TestResourceList)
#include "tst_resourcelist.moc"
