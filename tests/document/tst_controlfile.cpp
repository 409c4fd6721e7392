/*
 * Checks the reading of legacy text workspaces at three levels: WorkspaceLoader on whole files,
 * ControlFile on a reader or writer half, and the editor run as a scripted program. The table test
 * writes each row's text to a temporary file, scripts an answer if the row has one, loads the file
 * and compares describe()'s account of the document with the lines the row expects. That account
 * is taken after failed loads too, to show that nothing half made is left. The remaining slots
 * cover saving, declined versions, very long lines and datasets added to an existing document.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "documentfixture.h"

#include "document/controlfile.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include <QSet>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace docfixture;

namespace {

// A readable account of what a read made: datasets, feature types (with place, attributes, values,
// geometry, merging), transformers (with parameters), links and annotations.
QStringList describe(TLMainDoc& doc)
{
    QStringList lines;
    lines << QStringLiteral("readers=%1 writers=%2").arg(doc.readers().size()).arg(doc.writers().size());
    // The order of the lines does not matter to the tests, which only look for single lines.
    for (TLRecordNode* node : doc.recordNodeMgr()->getList()) {
        QStringList attributes;
        // A node without a feature type still gets its line, with an empty attribute list.
        if (TLFeatureType* type = node->recordFeatureType())
            for (TLAttribute* a : type->attributes())
                attributes << (a->value().isEmpty() ? a->name() : a->name() + u'=' + a->value());
        QStringList geometries;
        for (const zqw::GeometryDef& g : node->geometries())
            geometries << g.name + u':' + g.formatName;
        lines << QStringLiteral("%1 %2 at %3,%4 [%5]")
                     .arg(node->isSourceNode() ? QStringLiteral("S") : QStringLiteral("T"))
                     .arg(node->name())
                     .arg(node->location().x())
                     .arg(node->location().y())
                     .arg(attributes.join(u','));
        // This line and the next three kinds appear only for nodes that have something to tell, so
        // their absence can be tested too.
        if (!geometries.isEmpty())
            lines << node->name() + QStringLiteral(" geometry ") + geometries.join(u'|');
        if (node->mergeFeatureType())
            lines << node->name() + QStringLiteral(" merges ") + node->mergeFilter();
        if (!node->deflineParm(QStringLiteral("a_parm")).isEmpty())
            lines << node->name() + QStringLiteral(" a_parm=") + node->deflineParm(QStringLiteral("a_parm"));
        if (!node->nonGUIDeflineParm().isEmpty())
            lines << node->name() + QStringLiteral(" nongui ") + node->nonGUIDeflineParm();
    }
    for (TLTransformerNode* node : doc.transformerNodes()) {
        // The two-string arg() fills %1 and %2 together, which leaves %3 and %4 for the
        // coordinates.
        lines << QStringLiteral("X %1 %2 at %3,%4").arg(node->transformerTypeName(), node->name())
                     .arg(node->location().x())
                     .arg(node->location().y());
        // Written even when empty, so that "Manager1 NOTE=" can show that a <BLANK> in the file
        // was read as no text.
        const QString note = node->getParameterValue(QStringLiteral("NOTE"));
        lines << node->name() + QStringLiteral(" NOTE=") + note;
    }
    lines << QStringLiteral("links=%1 attribute links=%2").arg(doc.featureLinks().size()).arg(doc.attributeLinks().size());
    // Top-level objects of other kinds are passed over without a line.
    for (TLObject* object : doc.topLevelObjects())
        if (auto* comment = dynamic_cast<TLCommentNode*>(object))
            lines << QStringLiteral("note %1 at %2,%3").arg(comment->text()).arg(comment->location().x()).arg(comment->location().y());
        else if (auto* annotation = dynamic_cast<TLAnnotationNode*>(object))
            lines << QStringLiteral("anchored %1").arg(annotation->name());
    return lines;
}

// A complete heading: encoding, the accepted version and one dataset on each side. A file that
// starts with it raises no question and gives one reader and one writer, so "readers=0 writers=0"
// in a row using it means a failed load removed both again.
const char kHead[] = "#! UTF-8\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE GEOJSON\n";

} // namespace

class TestControlFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QByteArray& text)
    {
        // Counts across all calls, giving legacy1.zqw, legacy2.zqw and so on, so no test
        // overwrites the file of another.
        static int count = 0;
        const QString path = dir.filePath(QStringLiteral("legacy%1.zqw").arg(++count));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }

private slots:
    void initTestCase() { loadCatalogue(); }
    // Runs before each data row as well as each slot, so that read() counts only the questions of
    // its own row.
    void init() { resetInteractions(); }

    // Each row: the file, the answer to a question (empty: none scripted), the question's text expected
    // (empty: none), the error expected (empty: the read succeeds), the lines the account of the document
    // must hold and must not hold.
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Whether the loader should report that the nodes still have to be arranged; a failed load
        // expects false.
        QTest::addColumn<bool>("needsLayout");

        const QByteArray head(kHead);
        // The two links are roads to streets, from LINK, and roads to Manager1, from
        // GENERIC_FEAT_LINK. ATTRIBUTE_EX gives the type before the name. In the comment a "|"
        // between texts becomes <br> and the trailing one is dropped, and a comment without a
        // POSITION is not made at all.
        QTest::newRow("whole file")
            << head + "SOURCE_FEATURE\n NAME roads\n POSITION 100 200\n ATTRIBUTE char(20) name\n"
                      " ATTRIBUTE_EX \"zyv_int32\",\"lanes\"\n"
                      "TARGET_FEATURE\n NAME streets\n POSITION 900 200\n ATTRIBUTE char(20) street_name\n"
                      "TRANSFORMER\n TYPE AttributeManager\n IDENTIFIER Manager1\n POSITION 500 200\n"
                      " PARAMETER NOTE <BLANK>\n"
                      "LINK\n SOURCE roads\n TARGET streets\n ATTR_LINK name street_name\n"
                      "GENERIC_FEAT_LINK\n SOURCE_RECNOD roads\n TARGET_TRANSFORMER 0 Manager1\n"
                      "COMMENT\n STRING Roads to streets|second line|\n POSITION 400 600\n"
                      "COMMENT\n STRING never placed\n"
            << QString() << QString() << QString()
            << QStringList{"readers=1 writers=1", "S roads at 100,200 [name,lanes]", "T streets at 900,200 [street_name]",
                           "X AttributeManager Manager1 at 500,200", "Manager1 NOTE=", "links=2 attribute links=1",
                           "note Roads to streets<br>second line at 400,600"}
            << QStringList{"note never placed"} << false;
        QTest::newRow("no encoding, no version: Yes continues")
            << QByteArray("SOURCE_TYPE CSV\nSOURCE_FEATURE\n NAME a\n POSITION 1 2\n") << QStringLiteral("Yes")
            << QStringLiteral("This file does not appear to be a workspace.") << QString() << QStringList{"S a at 1,2 []"}
            << QStringList{} << false;
        // The reader named by SOURCE_TYPE must not remain after the refusal.
        QTest::newRow("version 2: No aborts")
            << QByteArray("#! UTF-8\nWORKSPACE_VERSION 2\nSOURCE_TYPE CSV\nSOURCE_FEATURE\n NAME a\n")
            << QStringLiteral("No") << QStringLiteral("made with a different version") << QStringLiteral("Load operation aborted by user")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        // 0 differs from the accepted 1, so this takes the same path as version 2, here with Yes
        // as the answer.
        QTest::newRow("version x reads as 0: asks")
            << QByteArray("#! UTF-8\nWORKSPACE_VERSION x\nSOURCE_TYPE CSV\n") << QStringLiteral("Yes")
            << QStringLiteral("made with a different version") << QString() << QStringList{"readers=1 writers=0"}
            << QStringList{} << false;
        // The question is expected but has no scripted answer, and an unanswered question counts
        // as a refusal.
        QTest::newRow("unknown encoding on line 1, no version: not a workspace")
            << QByteArray("#! NO-SUCH-ENCODING\nSOURCE_TYPE CSV\n") << QString()
            << QStringLiteral("This file does not appear to be a workspace.") << QStringLiteral("Load operation aborted by user")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        // The length is given because the text holds null bytes: without it the QByteArray would
        // stop at the very first byte and be empty.
        QTest::newRow("binary")
            << QByteArray("\x00\x01\xff\xfe\x89PNG\r\n\x1a\n\x00\x00SOURCE_FEATURE\x00NAME", 24) << QString()
            << QStringLiteral("This file does not appear to be a workspace.") << QStringLiteral("Load operation aborted by user")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        // A coordinate that is no number becomes 0 while the other is kept, and the node still
        // counts as placed.
        QTest::newRow("POSITION abc 5 reads as (0, 5)")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION abc 5\n" << QString() << QString() << QString()
            << QStringList{"S a at 0,5 []"} << QStringList{} << false;
        // -1000 1000 is treated as no place: b ends on 0,0 just like a, which has no POSITION
        // line.
        QTest::newRow("no position: needs layout")
            << head + "SOURCE_FEATURE\n NAME a\nTARGET_FEATURE\n NAME b\n POSITION -1000 1000\n" << QString()
            << QString() << QString() << QStringList{"S a at 0,0 []", "T b at 0,0 []"} << QStringList{} << true;
        // The feature type a is read without trouble before the bad block, yet the failure takes
        // it away along with the datasets.
        QTest::newRow("unknown transformer type: nothing left")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 1 1\nTRANSFORMER\n TYPE NoSuchThing\n IDENTIFIER t\n"
            << QString() << QString()
            << QStringLiteral("Error: Transformer of type \"NoSuchThing\" is specified in this file,\nbut is not defined on your system")
            << QStringList{"readers=0 writers=0"} << QStringList{"S a at 1,1 []"} << false;
        // The source exists, so the load fails on the target name alone.
        QTest::newRow("LINK to a missing feature type")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 1 1\nLINK\n SOURCE a\n TARGET ghost\n" << QString()
            << QString() << QStringLiteral("Workspace Generation Error!\nFeature type name 'ghost' not found.")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        QTest::newRow("ATTR_LINK before SOURCE and TARGET")
            << head + "LINK\n ATTR_LINK a b\n" << QString() << QString()
            << QStringLiteral("File Error!\nATTR_LINK specified before SOURCE and TARGET") << QStringList{"readers=0 writers=0"}
            << QStringList{} << false;
        // An ATTR_LINK takes exactly two names; the message repeats the tokens as they were read.
        QTest::newRow("ATTR_LINK with three tokens")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 1 1\nTARGET_FEATURE\n NAME b\n POSITION 2 2\n"
                      "LINK\n SOURCE a\n TARGET b\n ATTR_LINK x y z\n"
            << QString() << QString() << QStringLiteral("File Error!\nATTR_LINK has invalid attributes: x y z\n")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        // The end of the file closes whatever block is open. A LINK with only its SOURCE makes no
        // link, while the comment is made, its missing second coordinate read as 0.
        QTest::newRow("truncated inside blocks")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 3 4\n ATTRIBUTE char(20) x\nLINK\n SOURCE a\nCOMMENT\n STRING t\n POSITION 5"
            << QString() << QString() << QString()
            << QStringList{"S a at 3,4 [x]", "links=0 attribute links=0", "note t at 5,0"} << QStringList{} << false;
        // The keyword without type or name adds no attribute, and a itself is still made.
        QTest::newRow("truncated after an attribute keyword")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 3 4\n ATTRIBUTE" << QString() << QString() << QString()
            << QStringList{"S a at 3,4 []"} << QStringList{} << false;
        // Both names become list{}.x once the index is removed, so the second counts as a
        // duplicate of the first.
        QTest::newRow("list indices normalised, duplicates dropped")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 0 1\n ATTRIBUTE char(20) list{0}.x\n ATTRIBUTE char(20) list{1}.x\n"
            << QString() << QString() << QString() << QStringList{"S a at 0,1 [list{}.x]"} << QStringList{} << false;
        // Index 2 without a 0 or 1 still gives a single geometry, and the types at 0 and 7 end up
        // in one format list in spite of the gap. An index of 2000000000 must not make a list of
        // that length. Lines with a bad index, one token or three are dropped and do not turn into
        // attributes, hence the empty brackets.
        QTest::newRow("named geometries: huge and bad indices ignored")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 0 1\n"
                      " ATTRIBUTE_EX \"roads\",\"zyv_named_geom{2}.name\"\n"
                      " ATTRIBUTE_EX \"shape_arc\",\"zyv_named_geom{2}.types{0}\"\n"
                      " ATTRIBUTE_EX \"shape_line\",\"zyv_named_geom{2}.types{7}\"\n"
                      " ATTRIBUTE_EX \"big\",\"zyv_named_geom{2000000000}.name\"\n"
                      " ATTRIBUTE_EX \"shape_point\",\"zyv_named_geom{2000000000}.types{0}\"\n"
                      " ATTRIBUTE_EX \"bad\",\"zyv_named_geom{x}.types{0}\"\n"
                      " ATTRIBUTE_EX \"one\"\n ATTRIBUTE_EX \"a\",\"b\",\"c\"\n"
            << QString() << QString() << QString() << QStringList{"a geometry roads:shape_line shape_polyline", "S a at 0,1 []"}
            << QStringList{"big", "shape_point"} << false;
        // The tokens are taken in pairs. The first gives a_parm the value v_roads, with
        // %FEATURETYPE% replaced by the feature type's name; "GUI X" is too short to name a
        // parameter and is skipped with its y; "GUI TEXT lone" has no partner. A DEF_PARAM
        // attribute lands in the non-GUI parameters as "width,7" instead of among the attributes.
        QTest::newRow("definition-line pairs: odd and short GUI lines skipped")
            << head + "SOURCE_DEF_LINE_PARMS \"GUI TEXT a_parm Prompt\" \"v_%FEATURETYPE%\" \"GUI X\" y \"GUI TEXT lone\"\n"
                      "SOURCE_FEATURE\n NAME roads\n POSITION 0 1\n ATTRIBUTE DEF_PARAM:7 width\n"
            << QString() << QString() << QString() << QStringList{"roads a_parm=v_roads", "roads nongui width,7"}
            << QStringList{} << false;
        // What the block says goes to the latest NAME: second gets the place, the merging and x,
        // listed once although x is given twice. The x written before the second NAME does not
        // stay with first, which ends up bare on 0,0 without calling for a layout.
        QTest::newRow("dynamic source merges everything; two NAMEs make two")
            << head + "SOURCE_FEATURE\n NAME first\n ATTRIBUTE char(2) x\n NAME second\n DYNAMIC yes\n POSITION 0 1\n ATTRIBUTE char(2) x\n"
            << QString() << QString() << QString()
            << QStringList{"S second at 0,1 [x]", "second merges *", "S first at 0,0 []"} << QStringList{"first merges"}
            << false;
        // The constant becomes the attribute's value. TARGET_FIELD names the attribute first and
        // its feature type second.
        QTest::newRow("constant into a target attribute")
            << head + "TARGET_FEATURE\n NAME b\n POSITION 0 1\n ATTRIBUTE char(9) kind\n"
                      "GENERIC_ATT_LINK\n SOURCE_CONST road\n TARGET_FIELD kind b\n"
            << QString() << QString() << QString() << QStringList{"T b at 0,1 [kind=road]"} << QStringList{} << false;
        // The target is valid, so the missing source alone has to stop the load.
        QTest::newRow("generic attribute link without a source")
            << head + "TARGET_FEATURE\n NAME b\n POSITION 0 1\n ATTRIBUTE char(9) kind\nGENERIC_ATT_LINK\n TARGET_FIELD kind b\n"
            << QString() << QString() << QStringLiteral("Error: GENERIC_ATT_LINK, no source port given")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        QTest::newRow("generic feature link to a missing transformer")
            << head + "SOURCE_FEATURE\n NAME a\n POSITION 0 1\nGENERIC_FEAT_LINK\n SOURCE_RECNOD a\n TARGET_TRANSFORMER 3 nobody\n"
            << QString() << QString() << QStringLiteral("Error: TARGET_TRANSFORMER, cannot find given node nobody")
            << QStringList{"readers=0 writers=0"} << QStringList{} << false;
        // The keyword inside the STRING ends the comment and opens a source block, so NAME and
        // POSITION belong to a new feature type called hidden.
        QTest::newRow("block keywords are words anywhere")
            << head + "COMMENT\n STRING see SOURCE_FEATURE\n NAME hidden\n POSITION 7 8\n" << QString() << QString()
            << QString() << QStringList{"S hidden at 7,8 []"} << QStringList{} << false;
    }

    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, error);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, needsLayout);

        Controlled controlled;
        // Scripted before the load, because the question comes up while the file is being read.
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(question, answer);
        const QString path = write(text);
        WorkspaceLoader loader(controlled.doc.get(), path);
        const bool loaded = loader.loadFile(false, false, -1);
        // A row expects success exactly when it gives no error text.
        QCOMPARE(loaded, error.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(loader.error()->reason(), error);
        // Both kinds of question end with this phrase, so counting it proves that exactly one was
        // asked, or none; the next check tells which one it was.
        QCOMPARE(recordsWith(QStringLiteral("Do you wish to continue")).size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QVERIFY(!recordsWith(question).isEmpty());
        // A load that failed must not report itself as legacy text.
        QCOMPARE(loader.wasLegacyText(), loaded);
        QCOMPARE(loader.needsLayout(), needsLayout);

        const QStringList lines = describe(*controlled.doc->mainDocument());
        // Here a whole line of the account must match.
        for (const QString& line : present)
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + lines.join(u'\n')));
        // Here a part of a line is enough to fail, so "big" may not turn up anywhere.
        for (const QString& part : absent)
            for (const QString& line : lines)
                QVERIFY2(!line.contains(part), qPrintable(line));
    }

    // The editor opens a legacy file through File > Open, and keeps what it read when saving it in the
    // current form.
    void openInEditor()
    {
        // streets has no POSITION on purpose: the placing checks further down depend on it.
        const QString legacy = write(QByteArray(kHead)
                                     + "SOURCE_FEATURE\n NAME roads\n POSITION 100 200\n ATTRIBUTE char(20) name\n"
                                       "TARGET_FEATURE\n NAME streets\n ATTRIBUTE char(20) street_name\n"
                                       "TRANSFORMER\n TYPE AttributeManager\n IDENTIFIER Manager1\n POSITION 500 200\n"
                                       "LINK\n SOURCE roads\n TARGET streets\n ATTR_LINK name street_name\n"
                                       "GENERIC_FEAT_LINK\n SOURCE_RECNOD roads\n TARGET_TRANSFORMER 0 Manager1\n"
                                       "COMMENT\n STRING Roads to streets\n POSITION 400 600\n");
        zyvtest::ScriptedRun run;
        const QString saved = run.home.filePath(QStringLiteral("converted.zqw"));
        // The first list holds the steps in order; the second answers the dialogs, each picked by
        // its text. Open gets the legacy file and Save the path of the converted one.
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                        {QJsonObject{{"menu", "File > Open..."}}, QJsonObject{{"record", "workspace"}},
                         QJsonObject{{"menu", "File > Save As..."}}, QJsonObject{{"quit", 0}}},
                        {QJsonObject{{"match", "Open"}, {"answer", legacy}},
                         QJsonObject{{"match", "Save"}, {"answer", saved}}}));
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(records.size(), 1);
        const QJsonObject workspace = records.first();
        QCOMPARE(workspace.value("feature types").toArray(), (QJsonArray{"roads", "streets"}));
        QCOMPARE(workspace.value("transformers").toArray(),
                 (QJsonArray{QJsonObject{{"name", "Manager1"}, {"type", "AttributeManager"}}}));
        // Each end reads as node and port, and a feature type's port bears its own name. The
        // attribute link from name to street_name is not among these.
        QCOMPARE(workspace.value("links").toArray(),
                 (QJsonArray{QJsonObject{{"from", "roads/roads"}, {"to", "streets/streets"}},
                             QJsonObject{{"from", "roads/roads"}, {"to", "Manager1/Input"}}}));
        // streets came without a place: the workspace is laid out, so that no node stays on the origin's
        // pile and no two share a place.
        QSet<QString> places;
        QStringList names;
        for (const QJsonValue& value : workspace.value("nodes").toArray()) {
            const QJsonObject node = value.toObject();
            const QString place = QStringLiteral("%1,%2").arg(node.value("x").toDouble()).arg(node.value("y").toDouble());
            QVERIFY2(place != QLatin1String("0,0"), qPrintable(node.value("name").toString()));
            // Looked up before it is inserted, so a node is compared only with those seen earlier.
            QVERIFY2(!places.contains(place), qPrintable(node.value("name").toString() + QStringLiteral(" at ") + place));
            places.insert(place);
            names.append(node.value("name").toString());
        }
        // Without this an empty list of nodes would pass the loop above unchecked.
        for (const char* name : {"roads", "streets", "Manager1"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
        const QByteArray text = readAll(saved);
        // The saved file must begin with the mark of the current form, not with the legacy
        // heading. Texts from the old file stand readable in it, so they can be searched for as
        // bytes.
        QVERIFY(text.startsWith("ZQW0001"));
        QVERIFY(text.contains("Roads to streets"));
        QVERIFY(text.contains("street_name"));
    }

    // A file of another format version asks first; No leaves the editor without a workspace.
    void otherVersionDeclined()
    {
        const QString legacy = write("#! UTF-8\nWORKSPACE_VERSION 2\nSOURCE_TYPE CSV\nSOURCE_FEATURE\n NAME roads\n");
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                        {QJsonObject{{"menu", "File > Open..."}}, QJsonObject{{"record", "workspace"}},
                         QJsonObject{{"quit", 0}}},
                        {QJsonObject{{"match", "Open"}, {"answer", legacy}},
                         QJsonObject{{"match", "different version"}, {"answer", "No"}}}));
        QCOMPARE(run.stepErrors(), QStringList());
        bool asked = false;
        // Goes through all dialogs, not just the question: refusing is the user's choice, so no
        // dialog of kind "error" may appear along the way.
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
            if (dialog.value("text").toString().contains(QLatin1String("made with a different version")))
                asked = dialog.value("answer").toString() == QLatin1String("No");
            QVERIFY2(dialog.value("kind") != QLatin1String("error"), qPrintable(dialog.value("text").toString()));
        }
        // Stays false if the question never came or was answered otherwise, so a silent refusal
        // fails too.
        QVERIFY(asked);
        const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(records.size(), 1);
        // The workspace is still recorded once, but holds no feature types.
        QCOMPARE(records.first().value("feature types").toArray(), QJsonArray());
    }

    // A 50 MB line of words that mean nothing: read through, nothing made of it.
    void longLine()
    {
        Controlled controlled;
        QByteArray text(kHead);
        text += "SOURCE_FEATURE\n NAME a\n POSITION 1 1\n";
        // One unbroken word of 52,428,800 bytes, set between two blocks: finding b afterwards
        // shows that the reader got past it, and a's empty brackets show that it was not taken for
        // an attribute.
        text += QByteArray(50 * 1024 * 1024, 'x');
        text += "\nTARGET_FEATURE\n NAME b\n POSITION 2 2\n";
        WorkspaceLoader loader(controlled.doc.get(), write(text));
        QVERIFY(loader.loadFile(false, false, -1));
        const QStringList lines = describe(*controlled.doc->mainDocument());
        QVERIFY(lines.contains(QStringLiteral("S a at 1,1 []")));
        QVERIFY(lines.contains(QStringLiteral("T b at 2,2 []")));
    }

    // A half read applies only its half; IMPORT_TARGET_DEFINITIONS in a reader half leaves the
    // document's writers alone; the keyword written in the file maps to the new dataset's.
    void halfRead()
    {
        Controlled controlled;
        // The document needs a writer before the read, since writers().first() is used both before
        // and after it.
        buildSample(*controlled.doc);
        TLMainDoc& doc = *controlled.doc->mainDocument();
        const int writerTypes = int(doc.recordNodeMgr()->getList(doc.writers().first()).size());
        const QString path = write(QByteArray(kHead)
                                   + "SOURCE_KEYWORD CSV_9\nTARGET_KEYWORD GEOJSON_9\nIMPORT_TARGET_DEFINITIONS\n"
                                     "SOURCE_FEATURE\n NAME extra\n POSITION 1 1\nTARGET_FEATURE\n NAME out\n POSITION 1 1\n");
        ControlFile file(&doc, path);
        const QStringList before = doc.keywords();
        // true selects the reader half; the test of a failed half passes false for the writer
        // half.
        QVERIFY(file.loadHalf(true, QString(), QString(), true));
        // New keywords are appended, so cutting off the earlier ones leaves what this read added:
        // with two before and three after, mid(2) gives the third.
        const QStringList added = QStringList(doc.keywords()).mid(before.size());
        QCOMPARE(added.size(), 1);
        QVERIFY(doc.isReader(added.first()));
        // The new dataset may get another keyword than CSV_9, so callers have to go through the
        // mapping.
        QCOMPARE(file.getKeywordMapping().value(QStringLiteral("CSV_9")), added.first());
        QVERIFY(file.getNewKeywords().contains(QStringLiteral("CSV_9")));
        // The writer half of the file leaves no trace, not even in the mapping.
        QVERIFY(!file.getKeywordMapping().contains(QStringLiteral("GEOJSON_9")));
        QVERIFY(doc.recordNodeMgr()->findNode(added.first(), QStringLiteral("extra")));
        QCOMPARE(int(doc.recordNodeMgr()->getList(doc.writers().first()).size()), writerTypes);
    }

    // A failed half read takes away the datasets it made.
    void failedHalfRead()
    {
        Controlled controlled;
        TLMainDoc& doc = *controlled.doc->mainDocument();
        QZYVInteraction::pushAnswer(QStringLiteral("different version"), QStringLiteral("No"));
        ControlFile file(&doc, write("#! UTF-8\nWORKSPACE_VERSION 3\nTARGET_TYPE GEOJSON\n"));
        // A refusal surfaces as an exception here, whereas WorkspaceLoader::loadFile() returns
        // false and keeps the error for error().
        QVERIFY_THROWS_EXCEPTION(WorkspaceLoaderException, file.loadHalf(false, QString(), QString(), true));
        QVERIFY(doc.keywords().isEmpty());
        // Building the object for a missing file does not fail; the error comes with loadHalf().
        ControlFile missing(&doc, dir.filePath(QStringLiteral("none.zqw")));
        try {
            missing.loadHalf(false, QString(), QString(), true);
            // QFAIL records the failure and returns from the slot, so it is reached only if
            // nothing was thrown.
            QFAIL("a missing file was read");
        } catch (const WorkspaceLoaderException& e) {
            // Only the start is compared, since what follows varies from run to run with the
            // temporary directory.
            QVERIFY(e.reason().startsWith(QStringLiteral("File Error!\nCould not open file: ")));
            // These two flags let a caller tell a file that could not be opened from a load the
            // user declined.
            QVERIFY(e.alreadyReported());
            QVERIFY(!e.isUserChoice());
        }
    }
};

ZYV_TEST_MAIN(TestControlFile)
#include "tst_controlfile.moc"
