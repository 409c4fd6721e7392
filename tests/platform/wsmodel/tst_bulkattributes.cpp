/*
 * Checks two ways of adding many attributes at once: addFieldsBulk() on a reader's feature type
 * node and addBulkAttributes() on a transformer's output port. Both tests build a small document,
 * add a list that contains an empty and a repeated name, and compare the outcome as text made by
 * bulkNames(). The catalogue is loaded once before them, in initTestCase().
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

namespace {

// Writes each attribute as name:type, in the order the type holds them, and adds :format if the
// source type is SourceFormat. One list comparison thus covers name, type, order and origin, as in
// csv_line_number:int32:format.
QStringList bulkNames(const TLFeatureType* type)
{
    QStringList names;
    for (const TLAttribute* attribute : type->attributes())
        names.append(attribute->name() + QLatin1Char(':') + attribute->attributeDef().type
                     + (attribute->sourceType() == TLAttribute::SourceFormat ? QStringLiteral(":format") : QString()));
    return names;
}

} // namespace

// Attributes added in bulk, as a control file's reader gives them: a feature type takes the reader's
// fields in their order, each name once, the format's own marked as such; a transformer's output port
// takes the named attributes with the generic text type.
class TestBulkAttributes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }

    void fieldsOfAFeatureType()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        DatasetMgr* reader = main->addReader(QStringLiteral("CSV"), QStringLiteral("roads.csv"));
        TLRecordNode* roads = main->addFeatureType(reader->keyword(), QStringLiteral("roads"));
        // Added singly beforehand, so that the bulk list meets a name that is already taken. Its
        // int32 has to outlast the char(5) offered later.
        roads->recordFeatureType()->addAttribute({QStringLiteral("id"), QStringLiteral("int32"), QString(), QString()});
        const auto field = [](const QString& name, const QString& type, bool format = false) {
            TLRecordFieldInfo info;
            info.name = name;
            info.type = type;
            info.formatAttribute = format;
            return info;
        };
        const TLRecordFieldInfo name = field(QStringLiteral("name"), QStringLiteral("char(20)"));
        const TLRecordFieldInfo id = field(QStringLiteral("id"), QStringLiteral("char(5)")); // already there: kept
        const TLRecordFieldInfo line = field(QStringLiteral("csv_line_number"), QStringLiteral("int32"), true);
        const TLRecordFieldInfo nameless = field(QString(), QStringLiteral("int32"));
        // Five fields go in and two are added: id exists already, one field has no name, and the
        // last is a repeat of the first.
        roads->addFieldsBulk({name, id, line, nameless, name});
        QCOMPARE(bulkNames(roads->recordFeatureType()),
                 (QStringList{"id:int32", "name:char(20)", "csv_line_number:int32:format"}));
    }

    void attributesOfATransformerPort()
    {
        TLSuperDoc doc;
        TLTransformerNode* creator =
            doc.mainDocument()->addTransformer(QStringLiteral("AttributeCreator"), QStringLiteral("Tag"));
        // Stops the test if the transformer or its output port is missing, since first() must not
        // be called on an empty list.
        QVERIFY(creator && !creator->featureTypes(TLObjProps::OutputPort).isEmpty());
        TLFeatureType* output = creator->featureTypes(TLObjProps::OutputPort).first();
        // The port may hold attributes of its own, so the expected result is built on what is
        // there before the call.
        const QStringList before = bulkNames(output);
        // Four entries give two attributes: the empty name is dropped and the second "source" is a
        // repeat. No type is given here, so the expected zyv_buffer comes from the call itself.
        output->addBulkAttributes({ServiceAttrInfo{QStringLiteral("source")}, ServiceAttrInfo{QString()},
                                   ServiceAttrInfo{QStringLiteral("area")}, ServiceAttrInfo{QStringLiteral("source")}});
        QCOMPARE(bulkNames(output), before + QStringList({"source:zyv_buffer", "area:zyv_buffer"}));
    }
};

ZYV_TEST_MAIN(TestBulkAttributes)
#include "tst_bulkattributes.moc"
