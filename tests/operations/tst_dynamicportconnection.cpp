/*
 * Draws links with QuickConnectOperation and checks where they end up. When the target is the
 * first input of a dynamic transformer, the operation extends a parameter text of that
 * transformer, an input named after the incoming feature type appears, and the link goes to this
 * new input. When the target is a container port, the link goes to the port inside. The tests read
 * back the parameter text, the inputs and the connected ports, and several of them undo and redo
 * to show that text, input and link come and go as one step.
 */
#include "zyvtest.h"

#include "clipfixture.h"
#include "opsfixture.h"

#include "operations/quickconnectoperation.h"
#include "operations/transformerdynamicportconnectionopertion.h"
#include "catalogue/transformercfg.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

using namespace opsfixture;

// Links drawn into transformers that grow an input per connected feature type, and into the ports
// a collapsed container shows for ports inside it.
class TestDynamicPortConnection : public QObject
{
    Q_OBJECT

private slots:
    void connectingGrowsAnInput_data();
    void connectingGrowsAnInput();
    void undoRedoKeepsTheInputAndTheLink();
    void sameNameTwiceIsMadeUnique();
    void columnsOfListAttributes_data();
    void columnsOfListAttributes();
    void writerEntries_data();
    void writerEntries();
    void containerPortLinksTheInnerPort();
};

namespace {

// A source transformer "Src" whose output feature type is named `typeName`, with attributes.
TLTransformerNode* dynamicSource(TLDoc* doc, const QString& typeName, const QList<zqw::AttributeDef>& attributes = {})
{
    TLTransformerNode* src = node(doc, QStringLiteral("Src"), 0, 0, 1);
    // The name is set on the output feature type and not on the transformer, because it is the
    // feature type's name that the grown input takes over.
    TLFeatureType* ft = out(src)->featureType();
    ft->setName(typeName);
    for (const zqw::AttributeDef& def : attributes)
        ft->addAttribute(def, false, -1, TLObject::INVALID_ID);
    return src;
}

// Adds a transformer of the given type away from the source. The tests use its first input as the
// place where links are dropped.
TLTransformerNode* dynamicTarget(TLDoc* doc, const QString& type)
{
    return doc->addTransformer(type, QString(), QPointF(300, 0), TLObject::INVALID_ID, 1, 1);
}

} // namespace

void TestDynamicPortConnection::connectingGrowsAnInput_data()
{
    // The before and after texts belong to the named parameter. Connecting must append to the old
    // text and leave what was there unchanged.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The column list is encoded because it contains a comma itself; unencoded, it would fall
    // apart into further fields of the table definition. The attribute id of type zyv_int64 is
    // expected as the column id,integer.
    const QString columns = ui::core::zyvParsableTextEncode(QStringLiteral("id,integer"));
    QTest::newRow("InlineQuerier, empty tables: no leading comma")
        << "InlineQuerier" << "TABLE_DEF" << "" << QStringLiteral("roads,") + columns;
    // Starting from lakes,x the result is that text, a comma, and then roads with its columns, so
    // the old table keeps its place in front.
    QTest::newRow("InlineQuerier after a table")
        << "InlineQuerier" << "TABLE_DEF" << "lakes,x" << QStringLiteral("lakes,x,roads,") + columns;
    QTest::newRow("RCaller") << "RCaller" << "TABLE_DEF" << "" << QStringLiteral("roads,") + columns;
    // Here an entry is the name followed by a space, without any columns: "title " becomes "title
    // ,roads ".
    QTest::newRow("PDFPageFormatter") << "PDFPageFormatter" << "PAGE_OBJECTS" << "title " << "title ,roads ";
}

void TestDynamicPortConnection::connectingGrowsAnInput()
{
    QFETCH(QString, type);
    QFETCH(QString, parameter);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src = dynamicSource(doc, QStringLiteral("roads"), {{"id", "zyv_int64", "", ""}});
    TLTransformerNode* target = dynamicTarget(doc, type);
    target->setParameterValue(parameter, before);
    // The parameter was written directly, so the inputs are brought in line with it before they
    // are counted.
    target->refreshInputs(false);
    // The rows start from different texts, so the test compares with this count and not with a
    // fixed number.
    const int inputs = target->featureTypes(TLObjProps::InputPort).size();

    // The link is aimed at the first input, and the operation itself redirects it to the input it
    // grows.
    auto* op = new QuickConnectOperation(doc, out(src), in(target));
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);

    QVERIFY(!op->isNoOp());
    QCOMPARE(target->getParameterValue(parameter), after);
    QCOMPARE(target->featureTypes(TLObjProps::InputPort).size(), inputs + 1);
    TLFeatureType* grown = target->featureType(QStringLiteral("roads"), TLObjProps::InputPort);
    QVERIFY(grown);
    // Comparing the whole list proves two things: the link reaches the grown input, and there is
    // no second link.
    QCOMPARE(out(src)->connectedPorts(), QList<TLFeatPort*>{grown->port()});
    QVERIFY(in(target)->connectedPorts().isEmpty()); // the first input only takes the connections
    QVERIFY(op->dynamicPortStep());
    // The nested step reports the id of what it created, and this must be the very feature type
    // found by name above.
    QCOMPARE(op->dynamicPortStep()->newFeatureTypeId(), grown->id());
}

void TestDynamicPortConnection::undoRedoKeepsTheInputAndTheLink()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* target = dynamicTarget(doc, QStringLiteral("InlineQuerier"));
    auto& stack = sd.operationStack();

    auto* op = new QuickConnectOperation(doc, out(src), in(target));
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);
    // Ids are kept because undo takes the objects out of the document; after redo the same ids
    // have to resolve again.
    const TLObjectID linkId = op->linkId();
    const TLObjectID grownId = op->dynamicPortStep()->newFeatureTypeId();
    const QString grownValue = target->getParameterValue(QStringLiteral("TABLE_DEF"));
    // Growing the input is part of the connection: one step for the user.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.operation(0)->description(), QStringLiteral("Connect"));

    // Undoing the connection takes back both the link and the input, and the exact old text.
    stack.undoLast();
    QVERIFY(!doc->linkWithID(linkId));
    QVERIFY(!doc->contains(grownId));
    // The parameter was empty before the connection, so undo must leave neither a name nor a
    // separator behind.
    QCOMPARE(target->getParameterValue(QStringLiteral("TABLE_DEF")), QString());
    stack.redoLast();
    QVERIFY(doc->linkWithID(linkId));
    QVERIFY(doc->contains(grownId));
    QCOMPARE(target->getParameterValue(QStringLiteral("TABLE_DEF")), grownValue);

    // Undone and redone again: the same objects again, one input grown.
    stack.undoLast();
    // Only the first input is left, which shows that the redo before did not grow an additional
    // one.
    QCOMPARE(target->featureTypes(TLObjProps::InputPort).size(), 1);
    stack.redoLast();
    QVERIFY(doc->linkWithID(linkId));
    QCOMPARE(target->featureTypes(TLObjProps::InputPort).size(), 2);
    // Having both objects back is not enough; the link must also end at the grown input again.
    QCOMPARE(static_cast<TLFeatLink*>(doc->linkWithID(linkId))->toPort()->featureType()->id(), grownId);
}

void TestDynamicPortConnection::sameNameTwiceIsMadeUnique()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* first = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* second = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* target = dynamicTarget(doc, QStringLiteral("PDFPageFormatter"));
    // The order decides the names: the first source gets roads, and the second finds it taken and
    // gets roads_2.
    for (TLTransformerNode* src : {first, second}) {
        auto* op = new QuickConnectOperation(doc, out(src), in(target));
        op->execute(false);
    }
    QCOMPARE(target->dynamicInputNames(), (QStringList{"roads", "roads_2"}));
    QVERIFY(target->featureType(QStringLiteral("roads_2"), TLObjProps::InputPort));
    // The second source's link must follow the adjusted name. Looking for the plain name would
    // have led to the first source's input.
    QCOMPARE(out(second)->connectedPorts().first()->featureType()->name(), QStringLiteral("roads_2"));
}

void TestDynamicPortConnection::columnsOfListAttributes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("columns");
    // Both rows use the same two attributes, name and list{}.value. InlineQuerier keeps name with
    // its type varchar(200) and drops the list attribute.
    QTest::newRow("InlineQuerier leaves list attributes out") << "InlineQuerier" << "name,varchar(200)";
    // Brackets and braces each become an underscore, so varchar(200) turns into varchar_200_ and
    // list{}.value into list__.value. The list attribute has no type of its own and is given as
    // text.
    QTest::newRow("RCaller lists them as R names") << "RCaller" << "name,varchar_200_,list__.value,text";
}

void TestDynamicPortConnection::columnsOfListAttributes()
{
    QFETCH(QString, type);
    QFETCH(QString, columns);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src =
        dynamicSource(doc, QStringLiteral("roads"),
                      {{"name", "varchar(200)", "SQLITE3", "varchar(200)"}, {"list{}.value", "", "", ""}});
    TLTransformerNode* target = dynamicTarget(doc, type);
    auto* op = new QuickConnectOperation(doc, out(src), in(target));
    op->execute(false);
    // A split at the commas gives exactly the table name and one encoded field, since the commas
    // between columns are hidden by the encoding.
    const QStringList parts = target->getParameterValue(QStringLiteral("TABLE_DEF")).split(QLatin1Char(','));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(ui::core::zyvParsableTextDecode(parts.at(1)), columns);
}

void TestDynamicPortConnection::writerEntries_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("before"); // WRITER_FEATURE_TYPE_PARAMS before the connection
    QTest::addColumn<bool>("perInput"); // OUTPUT_PORTS_MODE PER_EACH_INPUT
    QTest::addColumn<QString>("typeName"); // the incoming feature type
    QTest::addColumn<QStringList>("attributes"); // the incoming attributes
    QTest::addColumn<QString>("port"); // the name the entry gets
    QTest::addColumn<QStringList>("keys"); // the entry's keywords, in order
    QTest::addColumn<QStringList>("userAttributes");
    QTest::addColumn<QStringList>("formatAttributes");

    // The full set of keywords. An entry names user or format attributes only when the feature
    // type brings such attributes, so the rows below leave out the ones that do not apply.
    const QStringList all{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                          "ftp_user_attributes", "ftp_format_attributes", "ftp_format_parameters"};
    // The SQLITE3 format claims sqlite_rowid as its own attribute, which is why it is listed apart
    // from id.
    QTest::newRow("the first entry, without a leading ';'; format attributes apart")
        << "SQLITE3" << "" << false << "roads" << QStringList{"id", "sqlite_rowid"} << "roads" << all
        << QStringList{"id"} << QStringList{"sqlite_rowid"};
    // The existing entry already uses roads, so the new one becomes roads_2 both in the entry and
    // as the name of the input.
    QTest::newRow("a name in use is made unique")
        << "SQLITE3" << "roads:roads,ftp_writer,SQLITE3" << false << "roads" << QStringList{"id"} << "roads_2"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                       "ftp_user_attributes", "ftp_format_parameters"}
        << QStringList{"id"} << QStringList{};
    // The colon separates the two halves of an entry's first field, so one inside the name has to
    // be encoded there.
    QTest::newRow("':' in a name is written as <u003a>")
        << "SQLITE3" << "" << false << "a:b" << QStringList{} << "a<u003a>b"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                       "ftp_format_parameters"}
        << QStringList{} << QStringList{};
    // Roads becomes roads. Name and name would both end up as name, so the attribute that already
    // has this form keeps it and the other becomes name_1.
    QTest::newRow("a multi-geometry format names no geometry; names made valid and unique")
        << "POSTGIS" << "" << false << "Roads" << QStringList{"Name", "name"} << "roads"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_attribute_source", "ftp_user_attributes",
                       "ftp_format_parameters"}
        << QStringList{"name_1", "name"} << QStringList{};
    QTest::newRow("an output port per input")
        << "SQLITE3" << "" << true << "roads" << QStringList{} << "roads"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                       "ftp_format_parameters"}
        << QStringList{} << QStringList{};
    // The old text is not empty, so a separator is needed, but it holds no feature type whose name
    // could collide with roads.
    QTest::newRow("only the metafile entry before")
        << "SQLITE3" << "WRITER_METAFILE_INFO," << false << "roads" << QStringList{} << "roads"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                       "ftp_format_parameters"}
        << QStringList{} << QStringList{};
    // The damaged text has to stay as it is in front of the new entry. Its x still counts as a
    // name in use, so the new entry is called x_1.
    QTest::newRow("empty entries and unbalanced quotes before")
        << "SQLITE3" << ";;x:\"y" << false << "x" << QStringList{} << "x_1"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                       "ftp_format_parameters"}
        << QStringList{} << QStringList{};
    // An entry is still written for a format that is not known, but it has no
    // ftp_format_parameters.
    QTest::newRow("an unknown format: empty pieces, no error")
        << "NOPE" << "" << false << "roads" << QStringList{"id"} << "roads"
        << QStringList{"ftp_feature_type_name", "ftp_writer", "ftp_geometry", "ftp_attribute_source",
                       "ftp_user_attributes"}
        << QStringList{"id"} << QStringList{};
}

// A feature type connected to a FeatureWriter becomes one more of its written feature types: the entry
// is appended to its parameter (and, one output per input, to its output ports), the writer grows an
// input of that name and the link enters it; undo gives both texts back exactly and the save as it was.
void TestDynamicPortConnection::writerEntries()
{
    QFETCH(QString, format);
    QFETCH(QString, before);
    QFETCH(bool, perInput);
    QFETCH(QString, typeName);
    QFETCH(QStringList, attributes);
    QFETCH(QString, port);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, userAttributes);
    QFETCH(QStringList, formatAttributes);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QList<zqw::AttributeDef> defs;
    for (const QString& name : std::as_const(attributes))
        defs.append({name, QStringLiteral("zyv_int32"), QString(), QString()});
    TLTransformerNode* src = dynamicSource(doc, typeName, defs);
    TLTransformerNode* writer = dynamicTarget(doc, QStringLiteral("FeatureWriter"));
    // The format and the old entries must be in place before the connection, as the new entry
    // depends on both.
    writer->setParameterValue(QStringLiteral("FORMAT"), format);
    writer->setParameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"), before);
    writer->setParameterValue(QStringLiteral("OUTPUT_PORTS_MODE"),
                              perInput ? QStringLiteral("PER_EACH_INPUT") : QStringLiteral("SUMMARY_ONLY"));
    // Emptied on purpose, so that whatever stands there after the connection was put there by it.
    writer->setParameterValue(QStringLiteral("OUTPUT_PORTS"), QString());
    writer->refreshInputs(false);
    // Taken after the parameters are set and the inputs refreshed, so undo is measured against the
    // state just before the connection.
    const QByteArray saveBefore = clipfixture::saved(sd);

    auto* op = new QuickConnectOperation(doc, out(src), in(writer));
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);
    const QString value = writer->getParameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"));
    // The old text must survive unchanged and be followed by a semicolon, but an empty old text
    // gets no separator in front of the entry.
    QVERIFY2(value.startsWith(before.isEmpty() ? QString() : before + QLatin1Char(';')), qPrintable(value));
    // Skips the old text and the one semicolon after it.
    const QString entry = before.isEmpty() ? value : value.mid(before.size() + 1);
    // Exactly one entry may have been added, so a semicolon within its values would have to be
    // encoded.
    QVERIFY2(!entry.contains(QLatin1Char(';')), qPrintable(entry));
    const QStringList fields = entry.split(QLatin1Char(','));
    // The first field holds the name twice around a colon, such as roads:roads. Keywords and
    // values alternate after it.
    QCOMPARE(fields.first(), port + QLatin1Char(':') + port);
    QStringList found;
    QHash<QString, QString> items;
    // Starts behind the first field and goes on in twos; the bound stops before a last keyword
    // that has no value following it. The list keeps the order of the keywords, which the hash
    // would lose.
    for (qsizetype i = 1; i + 1 < fields.size(); i += 2) {
        found.append(fields[i]);
        items.insert(fields[i], fields[i + 1]);
    }
    QCOMPARE(found, keys);
    QCOMPARE(items.value(QStringLiteral("ftp_feature_type_name")), port);
    QCOMPARE(items.value(QStringLiteral("ftp_writer")), format);
    QCOMPARE(items.value(QStringLiteral("ftp_attribute_source")), QStringLiteral("0"));
    // The decoded lists alternate between a name and its definition, so each second element is
    // taken, starting with the first.
    const auto names = [](const QStringList& pairs) {
        QStringList result;
        for (qsizetype i = 0; i < pairs.size(); i += 2)
            result.append(pairs[i]);
        return result;
    };
    // User attributes are encoded at two levels: the value as a whole, then each piece between the
    // commas. Format attributes are decoded once and then read as a list in another notation.
    QCOMPARE(names(ui::core::zyvParsableTextDecodedSplit(
                 ui::core::zyvParsableTextDecode(items.value(QStringLiteral("ftp_user_attributes"))), QStringLiteral(","))),
             userAttributes);
    QCOMPARE(names(ui::core::sdfStringToList(
                 ui::core::zyvParsableTextDecode(items.value(QStringLiteral("ftp_format_attributes"))), ',')),
             formatAttributes);
    // Two other rows need this condition: the POSTGIS entry has no such keyword, and the unknown
    // format has the keyword but its value is not tested here.
    if (keys.contains(QStringLiteral("ftp_geometry")) && format == QLatin1String("SQLITE3"))
        QCOMPARE(items.value(QStringLiteral("ftp_geometry")), QStringLiteral("sqlite_none"));

    // The writer's new input takes the link.
    TLFeatureType* grown = writer->featureType(ui::core::zyvParsableTextDecode(port), TLObjProps::InputPort);
    QVERIFY(grown);
    QCOMPARE(out(src)->connectedPorts(), QList<TLFeatPort*>{grown->port()});
    // One output per input adds a space, the name, a space and the name again, for example " roads
    // roads". In the other mode the text stays empty.
    QCOMPARE(writer->getParameterValue(QStringLiteral("OUTPUT_PORTS")),
             perInput ? QStringLiteral(" ") + port + QLatin1Char(' ') + port : QString());
    // The transformer's configuration has an answer for a port of this name only if the connection
    // made an output port for it.
    QCOMPARE(writer->transformerCfg()->preservesAttributes(port).has_value(), perInput);

    sd.operationStack().undoLast();
    QCOMPARE(writer->getParameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS")), before);
    QCOMPARE(writer->getParameterValue(QStringLiteral("OUTPUT_PORTS")), QString());
    // The two parameters are compared on their own first, so a failure names the text concerned;
    // the save then covers the rest of the document.
    QCOMPARE(clipfixture::saved(sd), saveBefore);
    sd.operationStack().redoLast();
    QCOMPARE(writer->getParameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS")), value);
}

void TestDynamicPortConnection::containerPortLinksTheInnerPort()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLBookmarkNode* box = doc->addBookmark(QStringLiteral("Box"), QRectF(200, -50, 300, 200));
    TLTransformerNode* inside = node(doc, QStringLiteral("Inside"), 250);
    box->addToContents({inside->id()});
    // The port shown on the container stands for the first input of the transformer inside. It
    // serves as the target of the link, but must not become its end.
    TLContainerPort* shown = box->addContainerPort(in(inside));

    auto* op = new QuickConnectOperation(doc, out(a), shown);
    op->execute(false);
    QVERIFY(!op->isNoOp());
    QCOMPARE(out(a)->connectedPorts(), QList<TLFeatPort*>{in(inside)});
    QVERIFY(shown->connectedPorts().isEmpty());
    // Removes the first link, so that the empty list at the end says something about the second
    // attempt.
    sd.operationStack().undoLast();
    QVERIFY(doc->featureLinks().isEmpty());

    // A container port whose inner port is gone joins nothing.
    doc->deleteObject(inside->id());
    auto* refused = new QuickConnectOperation(doc, out(a), shown);
    // The operation is executed all the same; with nothing to connect to, it must leave the
    // document without a link.
    refused->execute(false);
    QVERIFY(doc->featureLinks().isEmpty());
}

ZYV_TEST_MAIN(TestDynamicPortConnection)
#include "tst_dynamicportconnection.moc"
