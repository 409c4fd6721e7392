/*
 * Checks the questions asked about workspaces from other builds, mostly inside the test process
 * and once through the whole editor. The helpers save a small workspace and rewrite its build or
 * version stamps as text, or install a newer definition, and return an empty path or false when a
 * step fails. The tests queue scripted answers before the call that raises a box, then inspect the
 * interaction records and the document. Since records outlive a document, they are reset before
 * each test and between the blocks of a test that opens several files.
 */
#include "zyvtest.h"

#include "documentfixture.h"
#include "zyvscriptedrun.h"

#include "app/tlotherconstants.h"
#include "catalogue/transformermgr.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// The sample workspace saved to path with its LAST_SAVE_BUILD header (and an optional version text)
// replaced, as another build would have written it.
QString versionqWorkspaceFrom(const QTemporaryDir& dir, int build, const QByteArray& versionText = {})
{
    // The build number in the name keeps files for different builds apart within one folder.
    const QString path = dir.filePath(QStringLiteral("built-%1.zqw").arg(build));
    if (!saveSample(path))
        return {};
    QByteArray text = readAll(path);
    // The sample is saved by this build, so its header carries kBuildNumber. If that exact stamp
    // is absent the function gives up with an empty path, since replacing nothing would leave an
    // unaltered file.
    const QByteArray stamp = "#! LAST_SAVE_BUILD=\"" + QByteArray::number(ui::core::kBuildNumber) + "\"";
    if (!text.contains(stamp))
        return {};
    QByteArray replacement = "#! LAST_SAVE_BUILD=\"" + QByteArray::number(build) + "\"";
    // The version header gets a line of its own directly after the build header.
    if (!versionText.isEmpty())
        replacement += "\n#! LAST_SAVE_VERSION=\"" + versionText + "\"";
    text.replace(stamp, replacement);
    return writeAll(path, text) ? path : QString();
}

// Installs a transformer file of `name` (identity `guid`, version 2) whose body is everything in `source`.
bool versionqInstallDefinition(TLSuperDoc& superDoc, TLSubDoc* source, const QString& name, const QString& guid)
{
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, superDoc.documentType());
    TLSuperDocSaver saver(&superDoc, writer, false);
    const QList<TLObject*> objects = source->topLevelObjects();
    if (!saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), source))
        return false;
    // The port names are fixed, so the source has to hold IO nodes called In and Out. The GUID
    // comes from the argument and is written to the header here, so the source document need not
    // have it set.
    const QByteArray file = "ZQX0001\n#! TITLE=\"" + name.toUtf8() + "\"\n#! GUID=\"" + guid.toUtf8()
        + "\"\n\n# TRANSFORMER_BEGIN " + name.toUtf8() + "\nVERSION 2\nINPUT_PORT In\nOUTPUT_PORT Out\n"
        + "BODY_BEGIN\n" + clip.trimmed() + "\nBODY_END\n# TRANSFORMER_END\n";
    const QString folder = QDir::homePath() + QStringLiteral("/versionq");
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zqx");
    // The chain stops at the first failure, so loading is tried only after the file is written.
    // The version passed has to agree with the VERSION 2 line above.
    return QDir().mkpath(folder) && writeAll(path, file)
        && TransformerMgr::instance().loadRemoteTransformer(path, 2) != nullptr;
}

// Callers compare the entire list, so an extra or missing transformer fails as surely as a wrong
// name.
QStringList versionqTransformerNames(const TLDoc* doc)
{
    QStringList names;
    for (const TLTransformerNode* node : doc->transformerNodes())
        names.append(node->name());
    return names;
}

// The small workspace with a second AttributeManager ("Again"), saved to path with every transformer
// of `type` written at `version`, as a build with other versions of it would have written it.
QString versionqWorkspaceAt(const QTemporaryDir& dir, const QString& type, int version)
{
    const QString path = dir.filePath(QStringLiteral("%1-%2.zqw").arg(type).arg(version));
    {
        Controlled c;
        // Provides the transformers Fix and Sort, which the tests later look up by name.
        buildSample(*c.doc);
        TLTransformerNode* again =
            c.doc->mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Again"), QPointF(600, 0));
        // Differs from the expression of Fix, width * 2, so that mixed-up values would be noticed.
        again->setParameterValue(kExpression, QStringLiteral("width * 3"));
        if (!c.controller->save(path))
            return {};
    }
    QString text = QString::fromUtf8(readAll(path));
    // The version follows the name; version 1 is not written.
    const QRegularExpression stamp(QStringLiteral("(type=\"%1\" name=\"[^\"]*\")( version=\"[0-9]+\")?").arg(type));
    // Without a transformer of the type there is nothing to stamp, and callers recognise the empty
    // path.
    if (!text.contains(stamp))
        return {};
    // Group 1 keeps type and name, while an existing version attribute falls outside it and is
    // dropped. For Sorter at 9, type="Sorter" name="Sort" becomes type="Sorter" name="Sort"
    // version="9". The text changes length with each replacement, so the search runs again from
    // one past the start of the last match, which keeps it from finding the same transformer
    // twice.
    for (QRegularExpressionMatch m = stamp.match(text); m.hasMatch(); m = stamp.match(text, m.capturedStart() + 1))
        text.replace(m.capturedStart(), m.capturedLength(),
                     m.captured(1) + QStringLiteral(" version=\"%1\"").arg(version));
    return writeAll(path, text.toUtf8()) ? path : QString();
}

} // namespace

// The questions about workspaces from other builds: the build question and its texts, the upgrade of
// an embedded custom transformer whose installed definition is newer, and the version chooser.
class TestVersionQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadCatalogue(); }
    // Runs before each data row too, so neither the records nor the old-workspace setting of one
    // row reaches the next.
    void init()
    {
        resetInteractions();
        ui::core::SettingsManager::instance()->setValue(kSettingPromptOldWorkspaces, false);
    }

    // The rows fix the rule: the text is split at blanks, longer texts keep parts 0, 1, 4 and 5
    // with the last two in parentheses, and (R) is removed from part 0 alone. In the row with
    // extra blanks the parts are ZYV(R), 2027.1, a, b, c, d, e, which gives ZYV 2027.1 (c d). A
    // text of five parts comes back unchanged, and an empty one stays empty.
    void basicVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("six parts") << "ZYV(R) 2027.1.0.0 (20270301 - Build 27001 - linux-x64)"
                                   << "ZYV 2027.1.0.0 (Build 27001)";
        QTest::newRow("five parts kept") << "ZYV(R) 2027.1 (Build 27001 linux)" << "ZYV(R) 2027.1 (Build 27001 linux)";
        QTest::newRow("extra blanks") << "ZYV(R)  2027.1  a  b  c  d  e" << "ZYV 2027.1 (c d)";
        QTest::newRow("(R) only in part 0") << "A(R)B(R) v(R) x y z(R) w(R) q" << "AB v(R) (z(R) w(R))";
        QTest::newRow("empty") << "" << "";
    }

    void basicVersion()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(basicZYVVersion(text), shown);
    }

    // The test compares each row's build with 26345. Builds 26001 and 26999 lie on either side of
    // it and raise no question, while 27001 and 25100 do, so the rows expect the leading 26 to
    // decide and not the full number.
    void buildQuestion_data()
    {
        QTest::addColumn<int>("created");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("promptOld");
        QTest::addColumn<QString>("answer"); // empty: no box expected
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("defaultAnswer");
        QTest::addColumn<QStringList>("informativeParts");

        QTest::newRow("same release, low build") << 26001 << "" << true << "" << true << "" << "" << QStringList{};
        QTest::newRow("same release, high build") << 26999 << "" << true << "" << true << "" << "" << QStringList{};
        // The setting is off here and the box still appears: it governs only the question about
        // older workspaces. The default answers differ as well, No for a newer workspace and Yes
        // for an older one.
        QTest::newRow("newer, builds, No")
            << 27001 << "" << false << "No" << false << "Workspace may not be compatible!" << "No"
            << QStringList{"-&nbsp;Created in ZYV Build</td><td> : 27001", "-&nbsp;Current ZYV Build</td><td> : 26345",
                           "<a href=https://downloads.zyv.invalid/>ZYV Downloads</a>"};
        // With a version text the box is expected to show versions instead of bare build numbers,
        // the created one in the shortened form that basicVersion() checks.
        QTest::newRow("newer, version text, Yes")
            << 27001 << "ZYV(R) 2027.1.0.0 (20270301 - Build 27001 - <b>x64</b>)" << false << "Yes" << true
            << "Workspace may not be compatible!" << "No"
            << QStringList{"-&nbsp;Created Version</td><td> : ZYV 2027.1.0.0 (Build 27001)",
                           "-&nbsp;Current Version</td><td> : 2026.1 (build 26345)"};
        QTest::newRow("older, setting off") << 25100 << "" << false << "" << true << "" << "" << QStringList{};
        QTest::newRow("older, setting on, Yes")
            << 25100 << "" << true << "Yes" << true << "Workspace was last saved in an older version of ZYV Trellan."
            << "Yes" << QStringList{"(Build 25100)"};
        QTest::newRow("older, setting on, No") << 25100 << "" << true << "No" << false
                                               << "Workspace was last saved in an older version of ZYV Trellan."
                                               << "Yes" << QStringList{"Are you sure you want to continue?"};
    }

    void buildQuestion()
    {
        QFETCH(int, created);
        QFETCH(QString, version);
        QFETCH(bool, promptOld);
        QFETCH(QString, answer);
        QFETCH(bool, goesOn);
        QFETCH(QString, heading);
        QFETCH(QString, defaultAnswer);
        QFETCH(QStringList, informativeParts);

        Controlled c;
        // Set after init() has switched it off, so the row's own value is in force during the
        // call.
        ui::core::SettingsManager::instance()->setValue(kSettingPromptOldWorkspaces, promptOld);
        // The box is answered while the call below runs, so its answer has to be queued first.
        // Nothing is queued for rows that expect no box.
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(heading, answer);
        // The current build is passed as a fixed number, which keeps the rows valid whatever the
        // real build number is.
        QCOMPARE(c.controller->promptUserIgnoreIncompatibleBuild(c.doc.get(), created, 26345, version), goesOn);
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(records.size(), answer.isEmpty() ? 0 : 1);
        // Rows without a box end here, because first() must not be called on an empty list.
        if (answer.isEmpty())
            return;
        const QZYVInteractionRecord& box = records.first();
        // Shows that the queued answer was used for this box.
        QVERIFY(box.scripted);
        QCOMPARE(box.text, heading);
        QCOMPARE(box.title, c.controller->appDisplayName());
        QCOMPARE(box.buttons, (QStringList{"Yes", "No"}));
        QCOMPARE(box.defaultAnswer, defaultAnswer);
        // Only fragments are compared, and a miss prints the whole informative text.
        for (const QString& part : informativeParts)
            QVERIFY2(box.informative.contains(part), qPrintable(box.informative));
        // The file's version text is escaped before it enters the rich text.
        QVERIFY(!box.informative.contains(QStringLiteral("<b>x64")));
    }

    // The address of the downloads page is a setting, the built-in page its default.
    void downloadsPageIsASetting()
    {
        Controlled c;
        ui::core::SettingsManager::instance()->setValue(kSettingDownloadsUrl, QStringLiteral("https://mirror.example/z"));
        // Part of the heading is enough to match the box.
        QZYVInteraction::pushAnswer(QStringLiteral("may not be compatible"), QStringLiteral("Yes"));
        // Build 30000 is newer than 26345, which brings up the box with the downloads link.
        QVERIFY(c.controller->promptUserIgnoreIncompatibleBuild(c.doc.get(), 30000, 26345, QString()));
        QVERIFY(QZYVInteraction::records().first().informative.contains(
            QStringLiteral("<a href=https://mirror.example/z>ZYV Downloads</a>")));
        // init() does not reset this setting, so it is removed here to give later tests the
        // built-in page again.
        ui::core::SettingsManager::instance()->remove(kSettingDownloadsUrl);
    }

    // The loader asks from the file's LAST_SAVE_BUILD: No stops the opening with no further box; Yes
    // opens the workspace; a file without the header is not questioned.
    void openingAsks()
    {
        QTemporaryDir dir;
        // One stamped file serves all three blocks; each opens it, or a copy without the header,
        // in a fresh document.
        const QString newer = versionqWorkspaceFrom(dir, 27001);
        QVERIFY(!newer.isEmpty());
        {
            Controlled c;
            QZYVInteraction::pushAnswer(QStringLiteral("Workspace may not be compatible!"), QStringLiteral("No"));
            QVERIFY(!c.controller->openFile(newer, -1));
            // A single record and no unexpected box mean that the refusal is not followed by an
            // error message.
            QCOMPARE(QZYVInteraction::records().size(), 1);
            QCOMPARE(QZYVInteraction::unexpected().size(), 0);
            QVERIFY(c.doc->mainDocument()->transformerNodes().isEmpty());
        }
        // The counts below are to cover the next block alone.
        resetInteractions();
        {
            Controlled c;
            QZYVInteraction::pushAnswer(QStringLiteral("Workspace may not be compatible!"), QStringLiteral("Yes"));
            QVERIFY(c.controller->openFile(newer, -1));
            QCOMPARE(recordsWith(QStringLiteral("Workspace may not be compatible!")).size(), 1);
            // The document started out empty, so these transformers can only have come from the
            // file.
            QCOMPARE(c.doc->mainDocument()->transformerNodes().size(), 2);
        }
        resetInteractions();
        {
            QByteArray text = readAll(newer);
            // The line goes together with its newline. Had the stamp not matched, the file would
            // still name build 27001 and the count of zero below would fail.
            text.replace("#! LAST_SAVE_BUILD=\"27001\"\n", "");
            const QString unstamped = dir.filePath(QStringLiteral("unstamped.zqw"));
            QVERIFY(writeAll(unstamped, text));
            Controlled c;
            QVERIFY(c.controller->openFile(unstamped, -1));
            QCOMPARE(recordsWith(QStringLiteral("compatible")).size(), 0);
        }
    }

    // An embedded custom transformer whose installed definition (same identity) is newer is offered
    // for upgrade once the workspace is open: Yes makes the upgrade its first undo step, No keeps the
    // copy and marks it upgradable.
    void upgradeOffered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Yes") << "Yes";
        QTest::newRow("No") << "No";
    }

    void upgradeOffered()
    {
        QFETCH(QString, answer);
        {
            // The newer definition is built in a document of its own that ends with the block;
            // what stays is the installed file and its entry in the transformer manager. It sets
            // no GUID, as the install helper writes that into the file.
            TLSuperDoc source;
            TLSubDoc* newer = source.createSubDocument(QStringLiteral("Reshaper"));
            newer->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
            newer->addTransformer(QStringLiteral("Tester"), QStringLiteral("Check"), QPointF(200, 0));
            newer->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
            QVERIFY(versionqInstallDefinition(source, newer, QStringLiteral("Reshaper"), QStringLiteral("g-reshaper")));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("embedded.zqw"));
        {
            Controlled c;
            TLSubDoc* embedded = c.doc->createSubDocument(QStringLiteral("Reshaper"));
            // Has to equal the GUID passed to the install helper, or the two would not count as
            // one definition.
            embedded->setGUID(QStringLiteral("g-reshaper"));
            embedded->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
            // A different transformer from the installed definition's Check, so the name alone
            // tells which version a document holds.
            embedded->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Order"), QPointF(200, 0));
            embedded->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
            c.doc->mainDocument()->addSubDocTransformer(embedded, false, QPointF(300, 0));
            QVERIFY(c.controller->save(path));
        }

        // A fresh document starts with an empty operation stack, so a count of 1 below can only be
        // the upgrade.
        Controlled c;
        // Queued before openFile() because the offer is made during that call.
        QZYVInteraction::pushAnswer(QStringLiteral("has been modified since this workspace was saved"), answer);
        QVERIFY(c.controller->openFile(path, -1));
        const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("The custom transformer 'Reshaper'"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().informative, QStringLiteral("Would you like to upgrade to the new definition?"));
        TLSubDoc* sub = c.doc->subDocument(QStringLiteral("Reshaper"));
        QVERIFY(sub);
        TLSuperDocOperationStack& stack = c.doc->operationStack();
        if (answer == QLatin1String("Yes")) {
            QCOMPARE(sub->version(), 2);
            QCOMPARE(versionqTransformerNames(sub), QStringList{QStringLiteral("Check")});
            QCOMPARE(stack.count(), 1);
            QCOMPARE(stack.undoText(), QStringLiteral("Upgrade Embedded Custom Transformer"));
            stack.undo();
            // The definition is looked up by name again after the undo instead of through sub, so
            // the check does not rely on the earlier pointer still being valid.
            QCOMPARE(c.doc->subDocument(QStringLiteral("Reshaper"))->version(), 1);
            QCOMPARE(versionqTransformerNames(c.doc->subDocument(QStringLiteral("Reshaper"))),
                     QStringList{QStringLiteral("Order")});
        } else {
            QCOMPARE(sub->version(), 1);
            // Declining leaves the copy at version 1 with no undo step, but the document still
            // knows that a newer definition exists.
            QVERIFY(sub->isUpgradable());
            QCOMPARE(versionqTransformerNames(sub), QStringList{QStringLiteral("Order")});
            QCOMPARE(stack.count(), 0);
        }
    }

    // The version chooser: an accepted choice is stored, Cancel leaves the caller's version.
    void versionChooser()
    {
        Controlled c;
        // The answer carries no values, so Ok accepts whatever the chooser has preselected.
        QZYVScriptedAnswer pick;
        pick.match = QStringLiteral("Select Transformer Version");
        pick.answer = QStringLiteral("Ok");
        QZYVInteraction::pushAnswer(pick);
        int version = -1;
        // With true the expected result is one above the highest version given: 1, 3, 2 leads to 3
        // + 1 = 4. The list is unsorted on purpose of the case, as taking its last entry would
        // give 3.
        QVERIFY(c.controller->promptUserForVersion(QStringLiteral("Roads"), {1, 3, 2}, true, version));
        QCOMPARE(version, 4);

        QZYVInteraction::pushAnswer(QStringLiteral("Select Transformer Version"), QStringLiteral("Cancel"));
        // Starts at a real version so that a cancelled chooser overwriting it would show.
        version = 2;
        QVERIFY(!c.controller->promptUserForVersion(QStringLiteral("Roads"), {1, 2, 3}, false, version));
        QCOMPARE(version, 2);
    }

    // Opening a workspace that names a transformer version the catalogue lacks, while it holds several
    // others, asks which to use (once per transformer version of the file): the version chosen is read,
    // with the file's values, and the workspace is modified; a declined question keeps the file's
    // version (the transformer cannot run). No question where there is nothing to choose.
    void openingChoosesVersion_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("fileVersion");
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::addColumn<QString>("pick"); // the version picked in the list; empty: the one preselected
        QTest::addColumn<int>("readVersion");
        QTest::addColumn<bool>("available"); // the version read is in the catalogue

        // The catalogue holds versions 1 to 3 of AttributeManager, so 7 has to be replaced. The
        // first two rows separate an explicit pick of 2 from the preselected 3.
        QTest::newRow("version 2 chosen") << "AttributeManager" << 7 << "Ok" << "2" << 2 << true;
        QTest::newRow("the preselected newest") << "AttributeManager" << 7 << "Ok" << "" << 3 << true;
        // Cancel does not stop the opening: the transformer is read at version 7 and is merely
        // unavailable.
        QTest::newRow("declined") << "AttributeManager" << 7 << "Cancel" << "" << 7 << false;
        QTest::newRow("an older version the catalogue holds") << "AttributeManager" << 1 << "" << "" << 1 << true;
        // With a single version in the catalogue there is no choice to offer, so 9 is kept and
        // unavailable just as after Cancel.
        QTest::newRow("one version in the catalogue") << "Sorter" << 9 << "" << "" << 9 << false;
    }

    void openingChoosesVersion()
    {
        QFETCH(QString, type);
        QFETCH(int, fileVersion);
        QFETCH(QString, answer);
        QFETCH(QString, pick);
        QFETCH(int, readVersion);
        QFETCH(bool, available);

        QTemporaryDir dir;
        const QString path = versionqWorkspaceAt(dir, type, fileVersion);
        QVERIFY(!path.isEmpty());
        Controlled c;
        if (!answer.isEmpty()) {
            QZYVScriptedAnswer scripted;
            scripted.match = QStringLiteral("Select Transformer Version");
            scripted.answer = answer;
            // Without a pick no value is sent, and the version preselected in the list stands.
            if (!pick.isEmpty())
                scripted.values = {{QStringLiteral("versioncmb"), pick}};
            QZYVInteraction::pushAnswer(scripted);
        }
        QVERIFY(c.controller->openFile(path, -1));
        // Catches a question that appears in a row where no answer was queued.
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Select Transformer Version"));
        // The AttributeManager file holds two transformers at the missing version, yet one record
        // is expected: the answer given once applies to both.
        QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
        if (!asked.isEmpty())
            QVERIFY2(asked.first().values.value(QStringLiteral("message")).toString().contains(
                         QStringLiteral("transformer 'AttributeManager'")),
                     qPrintable(asked.first().values.value(QStringLiteral("message")).toString()));

        const QStringList names = type == QLatin1String("Sorter") ? QStringList{QStringLiteral("Sort")}
                                                                 : QStringList{QStringLiteral("Fix"), QStringLiteral("Again")};
        // Each transformer of the type has to end up at the same version, not just the first one
        // read.
        for (const QString& name : names) {
            TLTransformerNode* node = transformerNamed(*c.doc, name);
            QVERIFY(node);
            QCOMPARE(node->version(), readVersion);
            QCOMPARE(node->isAvailable(), available);
        }
        // The expressions differ between the two nodes, so this shows that values survive the
        // change of version and stay with their own transformer.
        if (type == QLatin1String("AttributeManager")) {
            QCOMPARE(transformerNamed(*c.doc, QStringLiteral("Fix"))->getParameterValue(kExpression),
                     QStringLiteral("width * 2"));
            QCOMPARE(transformerNamed(*c.doc, QStringLiteral("Again"))->getParameterValue(kExpression),
                     QStringLiteral("width * 3"));
        }
        TLSuperDocOperationStack& stack = c.doc->operationStack();
        // Reading 7 as 2 or 3 marks the document modified; keeping 7, 1 or 9 does not. In neither
        // case is there a step to undo.
        QCOMPARE(stack.isModified(), readVersion != fileVersion);
        QCOMPARE(stack.count(), 0);
    }

    // The whole editor: File > Open of a workspace saved by build 27001 shows the build question.
    void editorAsksForNewerWorkspace()
    {
        QTemporaryDir dir;
        const QString newer = versionqWorkspaceFrom(dir, 27001);
        QVERIFY(!newer.isEmpty());
        zyvtest::ScriptedRun run;
        // The program starts without a file, so the path enters through the answer to the Open
        // dialog. The second answer then declines the build question raised by that file.
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {},
                        {QJsonObject{{"menu", "File > Open..."}}, QJsonObject{{"record", "workspace"}},
                         QJsonObject{{"quit", 0}}},
                        {QJsonObject{{"match", "Open"}, {"answer", newer}},
                         QJsonObject{{"match", "Workspace may not be compatible!"}, {"answer", "No"}}}));
        QCOMPARE(run.stepErrors(), QStringList());
        bool asked = false;
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
            // Becomes true only if the box was answered No by the script, so a box closed in some
            // other way does not count.
            if (dialog.value("text").toString() == QLatin1String("Workspace may not be compatible!"))
                asked = dialog.value("answer").toString() == QLatin1String("No") && dialog.value("scripted").toBool();
            QVERIFY2(dialog.value("kind") != QLatin1String("error"), qPrintable(dialog.value("text").toString()));
        }
        QVERIFY(asked);
        const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(records.size(), 1);
        // The record taken after the refusal holds no transformers, so nothing of the file was
        // loaded.
        QCOMPARE(records.first().value("transformers").toArray(), QJsonArray());
    }
};

ZYV_TEST_MAIN(TestVersionQuestions)
#include "tst_versionquestions.moc"
