/*
 * Feeds one rule text to ControlFile as a full read, a writer half and a reader half, then asks
 * the document's own query methods for the result, so a difference between the answers comes from
 * the kind of read. The tests build fresh documents, while the temporary directory belongs to the
 * test object and its files stay between tests. The import test scripts a dialog that comes up in
 * the middle of a read. The last test goes through the controller instead, and compares the bytes
 * of two successive saves.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvgeomtypemgr.h"
#include "document/controlfile.h"
#include "prompter/qzyvformatdialog.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/workspaceloader.h"

#include <QTemporaryDir>

using namespace docfixture;

namespace {

// The SOURCE_ or TARGET_ prefix picks the side and is dropped from the rule's name in the model:
// SOURCE_ATTR_INDEX_TYPES is asked of the reader as ATTR_INDEX_TYPES. Rules such as ATTR_CASE
// carry no prefix and belong to the writer. The four backslashes in FEATURE_TYPE_INVALID_CHARS are
// two in the file, and fullRead expects both back, so the value isn't unescaped.
const char kRulesFile[] = "#! UTF-8\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE GEOJSON\n"
                          "SOURCE_COORDSYS LL84\n"
                          "SOURCE_ATTR_INDEX_TYPES btree hash\n"
                          "SOURCE_EXPOSABLE_ATTRS csv_line_number csv_row\n"
                          "SOURCE_DEF_LINE_PARMS \"GUI TEXT a_parm Parm:\" 5\n"
                          "NO_SOURCE_DEFS\n"
                          "ATTR_CASE lower\n"
                          "ATTR_MAX_LENGTH 31\n"
                          "FEATURE_TYPE_CASE upper\n"
                          "FEATURE_TYPE_INVALID_CHARS /\\\\:\n"
                          "FEATURE_TYPE_LENGTH 64\n"
                          "ALLOWED_FEATURE_TYPES roads rails\n"
                          "TARGET_DEFLINE_TEMPLATE geojson_type %GEOM%\n"
                          "TARGET_ATTR_NAMES_INVALID_CHARS <>\n"
                          "TARGET_FEATURE_TYPE_VALIDATION_SCRIPT check.py\n"
                          "NO_TARGET_ATTRS\n"
                          "MULTI_GEOM_ALLOWED\n"
                          "NO_TARGET_FEATURE_TYPE_FANOUT\n"
                          "LOOKUP_TABLE codes a|1|b\n"
                          "SOURCE_GEOMTYPE shape_arc zyv_line\n"
                          "TARGET_GEOMTYPE geojson_ring zyv_polygon\n"
                          "SOURCE_DATATYPE csv_money zyv_decimal(12,2)\n"
                          "TARGET_DATATYPE geojson_money zyv_decimal(12,2)\n"
                          // An operand runs on over line ends: a table without entries comes last.
                          "LOOKUP_TABLE empty\n";

} // namespace

// The format rules, lookup tables and geometry and data types a legacy control file gives a workspace:
// which read applies them, what the model answers from them, and that a saved workspace keeps them.
class TestControlFileRules : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Calls share one file name, so a path returned earlier refers to whatever text was written
    // last. A failed write gives a null path and no test failure here; the caller's check on the
    // read has to catch it.
    QString write(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("rules.txt"));
        return writeAll(path, text) ? path : QString();
    }

private slots:
    // Qt Test runs initTestCase once before the first test and init before each one, so the
    // catalogue is loaded once while scripted answers don't carry over between tests.
    void initTestCase() { loadCatalogue(); }
    void init() { resetInteractions(); }

    void fullRead()
    {
        Controlled c;
        TLMainDoc& doc = *c.doc->mainDocument();
        ControlFile file(&doc, write(kRulesFile));
        bool needsLayout = false;
        QVERIFY(file.loadAll(&needsLayout));
        // value(0) gives an empty name when the read made no reader or writer, so the checks below
        // fail in the ordinary way instead of indexing past the end of the list.
        const QString reader = doc.readers().value(0);
        const QString writer = doc.writers().value(0);
        QCOMPARE(doc.formatRuleList(reader, QStringLiteral("ATTR_INDEX_TYPES")), (QStringList{"btree", "hash"}));
        QCOMPARE(doc.recordNodeMgr()->getFormatAttributeList(reader), (QStringList{"csv_line_number", "csv_row"}));
        QVERIFY(doc.recordNodeMgr()->isFormatAttribute(reader, QStringLiteral("csv_row")));
        // The quotes keep the first operand whole and are themselves dropped. The line therefore
        // gives two entries, where splitting at each space would give five.
        QCOMPARE(doc.formatRuleList(reader, QStringLiteral("DEF_LINE_PARMS")),
                 (QStringList{"GUI TEXT a_parm Parm:", "5"}));
        // NO_SOURCE_DEFS changes the reader's answer and leaves the writer's at yes, so the two
        // calls together show that the flag is kept per side.
        QVERIFY(!doc.formatNeedsDefs(reader));
        QVERIFY(doc.formatNeedsDefs(writer));
        // Rules are kept as text, which is why the lengths are compared as "31" and "64".
        // DEFLINE_TEMPLATE comes back as one value, with its space and with %GEOM% not yet
        // replaced.
        const QList<QPair<QString, QString>> writerRules{
            {"ATTR_CASE", "lower"},
            {"ATTR_MAX_LENGTH", "31"},
            {"FEATURE_TYPE_CASE", "upper"},
            {"FEATURE_TYPE_INVALID_CHARS", "/\\\\:"},
            {"FEATURE_TYPE_LENGTH", "64"},
            {"DEFLINE_TEMPLATE", "geojson_type %GEOM%"},
            {"ATTR_NAMES_INVALID_CHARS", "<>"},
            {"FEATURE_TYPE_VALIDATION_SCRIPT", "check.py"}};
        for (const auto& [rule, value] : writerRules)
            QCOMPARE(doc.formatRule(writer, rule), value);
        QCOMPARE(doc.formatRuleList(writer, QStringLiteral("ALLOWED_FEATURE_TYPES")), (QStringList{"roads", "rails"}));
        // The rules win over the catalogue's answers.
        QVERIFY(!doc.deflineAttrs(writer));
        QVERIFY(doc.multiGeomTypesAllowed(writer));
        QVERIFY(!doc.supportsFeatureTypeFanout(writer));
        // Rules of one side stay on that side.
        QVERIFY(doc.formatRule(reader, QStringLiteral("ATTR_CASE")).isEmpty());

        // A table without entries is still listed by name.
        QCOMPARE(doc.lookupTableNames(), (QStringList{"codes", "empty"}));
        // The operand is cut at the bars and taken in pairs: a|1|b gives a with 1, then b, which
        // has no partner and gets an empty value.
        QCOMPARE(doc.lookupTable(QStringLiteral("codes")),
                 (QList<QPair<QString, QString>>{{"a", "1"}, {"b", ""}}));
        QVERIFY(doc.lookupTable(QStringLiteral("empty")).isEmpty());

        // "shape_arc" is read as "shape_polyline".
        const ZYVGeomTypeMgr* sourceGeoms = c.doc->zyvGeomTypeMgr(QStringLiteral("CSV"), true, false);
        // The lookup gives null when the document holds no types for the format and side, as the
        // end of this test shows, so the pointer is checked before use. QVERIFY leaves the test
        // function on failure.
        QVERIFY(sourceGeoms);
        QCOMPARE(sourceGeoms->makeGeneric(QStringLiteral("shape_polyline")), QStringLiteral("zyv_line"));
        QVERIFY(sourceGeoms->makeGeneric(QStringLiteral("shape_arc")).isEmpty());
        QCOMPARE(c.doc->zyvGeomTypeMgr(QStringLiteral("GEOJSON"), false, false)->makeGeneric(QStringLiteral("geojson_ring")),
                 QStringLiteral("zyv_polygon"));
        // The data types reach the datasets' feature types.
        QCOMPARE(c.doc->zyvDataTypeMgr(QStringLiteral("CSV"), true, false)->toZyvType(QStringLiteral("csv_money")),
                 QStringLiteral("zyv_decimal(12,2)"));
        // This feature type is added after the read and isn't named in the control file, so its
        // answer below shows that types read earlier also serve feature types made later.
        TLRecordNode* out = doc.addFeatureType(writer, QStringLiteral("out"));
        QVERIFY(out);
        // The node hands over a manager that the caller owns, unlike the plain pointers the
        // document gives out above.
        const std::unique_ptr<ZYVDataTypeMgr> types = out->zyvDataTypeMgr();
        QVERIFY(types);
        QCOMPARE(types->toZyvType(QStringLiteral("geojson_money")), QStringLiteral("zyv_decimal(12,2)"));
        // A new workspace forgets them.
        c.doc->clear();
        // The managers are gone, not merely emptied. Pointers fetched before clear(), such as
        // sourceGeoms, must not be used from here on.
        QVERIFY(!c.doc->zyvDataTypeMgr(QStringLiteral("CSV"), true, false));
        QVERIFY(!c.doc->zyvGeomTypeMgr(QStringLiteral("CSV"), true, false));
    }

    // A half read applies its own side: a writer half takes ATTR_CASE and leaves SOURCE_COORDSYS; a
    // reader half the reverse, and its ATTR_MAX_LENGTH finds no writer. A schema reader takes no
    // geometry or data types.
    void halfReads()
    {
        {
            // Each half gets its own block and with it a new document, so nothing read by one half
            // can satisfy a check on the next.
            Controlled c;
            TLMainDoc& doc = *c.doc->mainDocument();
            ControlFile file(&doc, write(kRulesFile));
            // The first argument picks the side: false reads the writer half, true the reader
            // half.
            QVERIFY(file.loadHalf(false, QString(), QString(), false));
            QCOMPARE(doc.readers().size(), 0);
            QCOMPARE(doc.formatRule(doc.writers().value(0), QStringLiteral("ATTR_CASE")), QStringLiteral("lower"));
            QVERIFY(c.doc->zyvGeomTypeMgr(QStringLiteral("GEOJSON"), false, false));
            QVERIFY(!c.doc->zyvGeomTypeMgr(QStringLiteral("CSV"), true, false));
            // Half reads read no lookup tables.
            QVERIFY(doc.lookupTableNames().isEmpty());
        }
        {
            Controlled c;
            TLMainDoc& doc = *c.doc->mainDocument();
            ControlFile file(&doc, write(kRulesFile));
            QVERIFY(file.loadHalf(true, QString(), QString(), false));
            const QString reader = doc.readers().value(0);
            QCOMPARE(doc.writers().size(), 0);
            // The coordinate system isn't a format rule: it ends up as a parameter of the reader's
            // dataset, so it is asked of the dataset manager and not through formatRule.
            QCOMPARE(doc.datasetMgr(reader)->getCoordinateSystemParameterValue(TLParameterOwner::kUnpackRaw),
                     QStringLiteral("LL84"));
            QVERIFY(doc.formatRule(reader, QStringLiteral("ATTR_CASE")).isEmpty());
            QVERIFY(doc.formatRule(reader, QStringLiteral("ATTR_MAX_LENGTH")).isEmpty());
        }
        {
            Controlled c;
            TLMainDoc& doc = *c.doc->mainDocument();
            ControlFile file(&doc, write(kRulesFile));
            QVERIFY(file.loadHalf(true, QStringLiteral("SCHEMA_READER"), QString(), false));
            // Null here means that no types were registered for the format at all, not that an
            // empty set was made.
            QVERIFY(!c.doc->zyvGeomTypeMgr(QStringLiteral("CSV"), true, false));
            QVERIFY(!c.doc->zyvDataTypeMgr(QStringLiteral("CSV"), true, false));
        }
    }

    // IMPORT_TARGET_DEFINITIONS replaces the writer's feature types by those its dataset holds, in the
    // document being read, as one undo step.
    void importWriterDefinitions()
    {
        // The base name of the file matters: the import names the feature type after it, so
        // streets.csv gives streets.
        const QString csv = dir.filePath(QStringLiteral("streets.csv"));
        QVERIFY(writeAll(csv, "id,name,lanes\n1,Main,2\n"));
        Controlled c;
        TLMainDoc& doc = *c.doc->mainDocument();
        // The answer has to be queued before loadAll, because the dialog comes up during the read.
        // The match text finds the dialog, and the values fill its fields by parameter name.
        QZYVScriptedAnswer format;
        format.match = QStringLiteral("Import Writer Feature Types");
        format.answer = QStringLiteral("Ok");
        format.values = {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                         {QZYVFormatDialog::kDatasetParameter, csv}};
        QZYVInteraction::pushAnswer(format);
        // The import line stands before the TARGET_FEATURE block, yet old is gone afterwards. The
        // import therefore also replaces feature types declared further down in the file.
        ControlFile file(&doc, write("#! UTF-8\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE CSV\n"
                                     "IMPORT_TARGET_DEFINITIONS\nTARGET_FEATURE\n NAME old\n POSITION 0 0\n"));
        QVERIFY(file.loadAll(nullptr));
        const QString writer = doc.writers().value(0);
        QStringList names;
        for (const TLRecordNode* node : doc.recordNodeMgr()->getList(writer))
            names << node->name();
        QCOMPARE(names, QStringList{QStringLiteral("streets")});
        // Nothing but the scripted dialog may have asked the user something during the read.
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(c.doc->operationStack().count(), 1);
    }

    // A workspace saved after the read keeps the rules and the lookup tables.
    void savedWorkspaceKeepsThem()
    {
        // The first controller and document end with the inner block, so what the second one
        // answers can come only from the saved file.
        const QString saved = dir.filePath(QStringLiteral("rules.zqw"));
        {
            Controlled c;
            QVERIFY(c.controller->openFile(write(kRulesFile), -1));
            QVERIFY(c.controller->save(saved));
        }
        Controlled c;
        // The result is kept so that the first recorded message can be printed before QVERIFY
        // leaves the function. value(0) makes this work without a record too.
        const bool opened = c.controller->openFile(saved, -1);
        if (!opened)
            qWarning("%s", qPrintable(QZYVInteraction::records().value(0).informative));
        QVERIFY(opened);
        TLMainDoc& doc = *c.doc->mainDocument();
        const QString writer = doc.writers().value(0);
        QCOMPARE(doc.formatRule(writer, QStringLiteral("ATTR_CASE")), QStringLiteral("lower"));
        QCOMPARE(doc.formatRuleList(writer, QStringLiteral("ALLOWED_FEATURE_TYPES")), (QStringList{"roads", "rails"}));
        QVERIFY(!doc.supportsFeatureTypeFanout(writer));
        QCOMPARE(doc.lookupTable(QStringLiteral("codes")),
                 (QList<QPair<QString, QString>>{{"a", "1"}, {"b", ""}}));
        QCOMPARE(doc.lookupTableNames(), (QStringList{"codes", "empty"}));
        // Saving it again gives the same text.
        const QString again = dir.filePath(QStringLiteral("again.zqw"));
        QVERIFY(c.controller->save(again));
        QByteArray first = readAll(saved);
        QByteArray second = readAll(again);
        // The save date may differ between two saves, so it is cut from both texts before they are
        // compared. The line end stays: "#! LAST_SAVE_DATE=x\nA" becomes "\nA". A text without the
        // marker is left as it is.
        const auto dropDate = [](QByteArray& text) {
            const qsizetype at = text.indexOf("#! LAST_SAVE_DATE=");
            if (at >= 0)
                text.remove(at, text.indexOf('\n', at) - at);
        };
        dropDate(first);
        dropDate(second);
        QCOMPARE(second, first);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
ZYV_TEST_MAIN(TestControlFileRules)
#include "tst_controlfilerules.moc"
