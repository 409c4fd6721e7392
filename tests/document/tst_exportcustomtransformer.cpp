/*
 * Drives the export of an embedded custom transformer end to end: a small document is built in
 * memory, the export dialog is answered by a script, and a child process does the conversion. That
 * process is found through ZYV_BIN_DIR, which the tests point at a shell script, so the arguments
 * it was given can be read back from a file. State shared between tests is the catalogue, the
 * user's transformer folder, the export cache and that environment variable; `init()` and
 * `cleanup()` reset them around each data row. Dialog answers have to be pushed before
 * `saveAsZQX()` is called, and installed definitions count only after `reloadTransformers()`.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/resourcedirectories.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "dialogs/tlsaveastransformerdlg.h"
#include "toolkit/tempfiles.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// A custom transformer `title` (In -> Tester -> Out) used twice in the main document.
TLSubDoc* exportBuild(TLSuperDoc& doc, const QString& title, bool blockedLooping = false)
{
    TLSubDoc* sub = doc.createSubDocument(title);
    sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inside"), QPointF(200, 0));
    sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    // The loop node and the parameter go together: with both set, the dialog proposes "Linked
    // Always" and the second editor also receives -ZQX-ENABLE-BLOCKED-LOOPING.
    if (blockedLooping) {
        sub->addSubDocIONode(QStringLiteral("Again"), TLSubDocIONode::LoopIO, QPointF(300, 100));
        sub->setParameterValue(QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("Yes"));
    }
    // Two instances, so that a replacement has to reach every use and an undo has to bring back
    // both.
    doc.mainDocument()->addSubDocTransformer(sub, false, QPointF(0, 0));
    doc.mainDocument()->addSubDocTransformer(sub, false, QPointF(0, 200));
    // Building the document is not to count as editing: after this reset, a stack count of 0 or 1
    // in the tests measures the export alone.
    doc.operationStack().reset();
    return sub;
}

// One "type/kind" entry for each transformer node of the main document, such as "Cleaner_2/1".
// Lists taken before and after an export show whether the instances were swapped, and whether undo
// restored them.
QStringList exportNodeTypes(TLSuperDoc& doc)
{
    QStringList types;
    for (const TLTransformerNode* node : doc.mainDocument()->transformerNodes())
        types.append(QStringLiteral("%1/%2").arg(node->transformerTypeName()).arg(int(node->transformerKind())));
    return types;
}

// Answers the export dialog: fills it, presses OK; `seen` gets what it proposed.
void exportAnswer(const QVariantMap& values, QVariantMap* seen = nullptr, const QString& button = QStringLiteral("OK"))
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Export as Custom Transformer");
    answer.answer = button;
    // `values` is copied into the handler, but `seen` is kept as a bare pointer, so the caller's
    // map has to live until the dialog has been answered.
    answer.handler = [seen, values](QDialog& dialog) {
        auto* export_ = qobject_cast<TLSaveAsTransformerDlg*>(&dialog);
        if (!export_)
            return QString();
        // Read before `applyScriptedValues()`, so the map holds the dialog's own proposals and not
        // the answers about to be filled in.
        if (seen)
            *seen = {{QStringLiteral("name"), export_->transformerName()},
                     {QStringLiteral("category"), export_->category()},
                     {QStringLiteral("insertMode"), export_->transformerInsertMode()},
                     {QStringLiteral("location"), export_->location()}};
        export_->applyScriptedValues(values);
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
}

// Workspaces left in the temporary folder. An empty list shows that an export removed its
// intermediate file; this works because `initTestCase()` gives the test a temporary folder of its
// own.
QStringList exportTemporaryZqxFiles()
{
    return QDir(vxk::zyvTempDir()).entryList({QStringLiteral("*.zqx")}, QDir::Files);
}

} // namespace

// Exporting an embedded custom transformer from the editor: what the export dialog proposes, the second
// editor's argument list, and whole exports through a second editor (a stand-in that records its
// arguments and hands them to the real editor, or fails): the definition listed, the linked replacement
// as one undoable step, and clear messages with nothing left behind when the second editor fails.
class TestExportCustomTransformer : public QObject
{
    Q_OBJECT

    QTemporaryDir bin_;
    QString argumentsFile_;

    // A stand-in editor that records its arguments; "take" hands them to the real editor, "crash" ends
    // at once without touching anything.
    void standIn(const QString& mode)
    {
        argumentsFile_ = bin_.filePath(QStringLiteral("arguments"));
        // Without this, a script that never ran would leave the previous row's arguments to be
        // read as this row's.
        QFile::remove(argumentsFile_);
        // Each argument is written with a NUL after it, so spaces, quotes and empty arguments
        // survive. The first `arg()` fills only the recording line, which both modes share; "take"
        // then uses exec, so the real editor takes over the script's process and its exit status
        // becomes the script's.
        const QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\n").arg(argumentsFile_)
            + (mode == QLatin1String("crash") ? QStringLiteral("exit 3\n")
                                              : QStringLiteral("exec '%1/zyvtrellan' \"$@\"\n").arg(zyvtest::binDir()));
        // The file carries the real program's name because the export looks for that name in the
        // folder ZYV_BIN_DIR gives.
        const QString path = bin_.filePath(QStringLiteral("zyvtrellan"));
        QVERIFY(zyvtest::writeAll(path, script.toUtf8()));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("ZYV_BIN_DIR", bin_.path().toUtf8());
    }
    QStringList recordedArguments() const
    {
        // The final NUL makes `split()` return one empty entry too many: "a", NUL, "b", NUL gives
        // "a", "b", "". Only that last entry is dropped, so an argument that was itself empty,
        // such as a blank location, stays in the list.
        QStringList arguments = QString::fromUtf8(zyvtest::readAll(argumentsFile_)).split(QChar(0));
        if (!arguments.isEmpty() && arguments.last().isEmpty())
            arguments.removeLast();
        return arguments;
    }
    // Installs a definition directly through `convertToZQX()`, with neither dialog nor second
    // editor, from a throwaway document. The catalogue does not know it until the caller reloads
    // the transformers.
    static void writeLinked(const QString& name)
    {
        TLSuperDoc source;
        exportBuild(source, name);
        QVERIFY(source.convertToZQX(name, name, QString(), QString(), QString(), false).written);
    }

private Q_SLOTS:
    void initTestCase()
    {
        loadCatalogue();
        // A temporary folder of this test's own: other tests use the shared one meanwhile.
        QVERIFY(vxk::setZyvTempDir(QDir::homePath() + QStringLiteral("/temporary")));
        // The catalogue reads the source tree's transformers and the user's folder; the second is
        // the one `init()` empties.
        TransformerMgr::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                              ZYV_userResourceDirectory(ResourceType::Transformer));
        TransformerMgr::instance().reloadTransformers();
        // The second editor converts and ends instead of staying open.
        ui::core::SettingsManager::instance()->setNonInteractive(true);
    }
    void init()
    {
        resetInteractions();
        // The cache is static and matched by title. Left over from an earlier row, it would offer
        // that row's answers for "Cleaner" instead of a fresh proposal.
        TLSuperDoc::gCustomTransformerExportCache = {};
        // Names already installed change what is proposed: a Cleaner_2 surviving from one row
        // would turn the next row's expected Cleaner_2 into Cleaner_3. The reload afterwards makes
        // the catalogue forget the deleted files.
        QDir(ZYV_userResourceDirectory(ResourceType::Transformer)).removeRecursively();
        TransformerMgr::instance().reloadTransformers();
    }
    void cleanup() { qunsetenv("ZYV_BIN_DIR"); }

    void proposedNames_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("unused title") << QStringList{} << "Cleaner";
        QTest::newRow("title taken") << QStringList{"Cleaner"} << "Cleaner_2";
        QTest::newRow("title and _2 taken") << QStringList{"Cleaner", "Cleaner_2"} << "Cleaner_3";
        // The plain title wins whenever it is free; a taken suffix alone does not push the number
        // up.
        QTest::newRow("_2 taken only") << QStringList{"Cleaner_2"} << "Cleaner";
    }
    void proposedNames()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, proposed);
        for (const QString& name : installed)
            writeLinked(name);
        TransformerMgr::instance().reloadTransformers();
        QCOMPARE(DocumentController::proposedTransformerName(QStringLiteral("Cleaner")), proposed);

        // The dialog proposes it, with the mode the loops ask for; Cancel changes nothing.
        Controlled c;
        exportBuild(*c.doc, QStringLiteral("Cleaner"));
        QVariantMap seen;
        exportAnswer({}, &seen, QStringLiteral("Cancel"));
        // A cancelled export returns false. The checks below also need the cache to stay as empty
        // as `init()` left it.
        QVERIFY(!c.controller->saveAsZQX(c.doc->subDocument(QStringLiteral("Cleaner"))));
        QCOMPARE(seen.value(QStringLiteral("name")).toString(), proposed);
        // The document has no loop node here, hence the embedded mode.
        QCOMPARE(seen.value(QStringLiteral("insertMode")).toString(), QStringLiteral("Embedded Always"));
        QVERIFY(TLSuperDoc::gCustomTransformerExportCache.title.isEmpty());
        QVERIFY(exportTemporaryZqxFiles().isEmpty());
        QCOMPARE(c.doc->operationStack().count(), 0);
    }

    void conversionArguments_data()
    {
        QTest::addColumn<bool>("openExported");
        QTest::addColumn<bool>("blockedLooping");
        QTest::addColumn<QStringList>("tail");
        // The tail has a fixed order: -FORCE_OPEN in each row, then the flag for showing the
        // result, then the one for blocked looping.
        QTest::newRow("interactive") << true << false << QStringList{"-FORCE_OPEN", "-ZQX-OPEN-EXPORTED"};
        QTest::newRow("non-interactive") << false << false << QStringList{"-FORCE_OPEN"};
        QTest::newRow("blocked looping")
            << true << true << QStringList{"-FORCE_OPEN", "-ZQX-OPEN-EXPORTED", "-ZQX-ENABLE-BLOCKED-LOOPING"};
    }
    void conversionArguments()
    {
        QFETCH(bool, openExported);
        QFETCH(bool, blockedLooping);
        QFETCH(QStringList, tail);
        DocumentController::ZQXExportRequest request;
        request.path = QStringLiteral("/tmp/zyv/ab12cd.zqx");
        // A title that looks like an option has to pass unchanged, as the separate argument right
        // after -ZQX-SUBDOC.
        request.title = QStringLiteral("-roads");
        request.name = QStringLiteral("Road Cleaner");
        // Comma, quotes and space stay as they are, since the arguments form a list and not a
        // command line to be quoted.
        request.category = QStringLiteral("Roads,\"A, B\"");
        request.insertMode = QStringLiteral("Linked by Default");
        request.openExported = openExported;
        request.blockedLooping = blockedLooping;
        // The request's location was never set, yet -ZQX-LOCATION is still followed by an empty
        // argument; leaving it out would make -FORCE_OPEN the location.
        QCOMPARE(DocumentController::zqxConversionArguments(request),
                 QStringList({"/tmp/zyv/ab12cd.zqx", "-CONVERT-TO-ZQX", "-ZQX-SUBDOC", "-roads", "-ZQX-TRANSFORMER-NAME",
                              "Road Cleaner", "-ZQX-CATEGORY", "Roads,\"A, B\"", "-ZQX-INSERT-MODE",
                              "Linked by Default", "-ZQX-LOCATION", ""})
                     + tail);
    }

    void exportThroughASecondEditor_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("blockedLooping");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("embedded always keeps the instances") << "Embedded Always" << false << false;
        QTest::newRow("embedded by default keeps the instances") << "Embedded by Default" << false << false;
        QTest::newRow("linked always replaces them") << "Linked Always" << false << true;
        QTest::newRow("linked by default replaces them") << "Linked by Default" << false << true;
        // The answer given is an embedded mode, yet replacement is expected: the loop setting
        // outweighs the mode chosen in the dialog.
        QTest::newRow("blocked looping replaces them whatever the mode") << "Embedded Always" << true << true;
    }
    void exportThroughASecondEditor()
    {
        QFETCH(QString, mode);
        QFETCH(bool, blockedLooping);
        QFETCH(bool, replaced);
        standIn(QStringLiteral("take"));
        writeLinked(QStringLiteral("Cleaner")); // the export is proposed as Cleaner_2
        TransformerMgr::instance().reloadTransformers();
        Controlled c;
        TLSubDoc* sub = exportBuild(*c.doc, QStringLiteral("Cleaner"), blockedLooping);
        const QStringList before = exportNodeTypes(*c.doc);
        QVariantMap seen;
        // Only mode and category are answered; name and location stay as proposed, which is why
        // the arguments below must carry Cleaner_2 and the location stored in `seen`.
        exportAnswer({{QStringLiteral("insertMode"), mode}, {QStringLiteral("category"), QStringLiteral("Tests")}},
                     &seen);
        QVERIFY(c.controller->saveAsZQX(sub));
        QCOMPARE(seen.value(QStringLiteral("insertMode")).toString(),
                 blockedLooping ? QStringLiteral("Linked Always") : QStringLiteral("Embedded Always"));

        // What the second editor was given, in order.
        const QStringList arguments = recordedArguments();
        // The workspace's file name is not known beforehand, so it is checked by folder and ending
        // here and left out of the exact comparison by `mid(1)`.
        QVERIFY(arguments.first().startsWith(QDir(vxk::zyvTempDir()).absolutePath()));
        QVERIFY(arguments.first().endsWith(QLatin1String(".zqx")));
        QStringList expected{"-CONVERT-TO-ZQX",
                             "-ZQX-SUBDOC",
                             "Cleaner",
                             "-ZQX-TRANSFORMER-NAME",
                             "Cleaner_2",
                             "-ZQX-CATEGORY",
                             "Tests",
                             "-ZQX-INSERT-MODE",
                             mode,
                             "-ZQX-LOCATION",
                             seen.value(QStringLiteral("location")).toString(),
                             "-FORCE_OPEN"};
        // Non-interactive: the second editor is not left open.
        if (blockedLooping)
            expected.append(QStringLiteral("-ZQX-ENABLE-BLOCKED-LOOPING"));
        QCOMPARE(arguments.mid(1), expected);
        // The temporary workspace is gone; the definition is listed and shares the copy's identity.
        QVERIFY(!QFileInfo::exists(arguments.first()));
        QVERIFY(exportTemporaryZqxFiles().isEmpty());
        const TransformerCfg* definition =
            TransformerMgr::instance().getTransformer(QStringLiteral("Cleaner_2"), ITransformerMgr::NEWEST_VERSION);
        QVERIFY(definition && definition->isLinked());
        QCOMPARE(definition->getCategories(), QStringList{"Tests"});
        // A successful export remembers the title together with the name chosen, so that exporting
        // Cleaner again offers Cleaner_2.
        QCOMPARE(TLSuperDoc::gCustomTransformerExportCache.title, QStringLiteral("Cleaner"));
        QCOMPARE(TLSuperDoc::gCustomTransformerExportCache.name, QStringLiteral("Cleaner_2"));

        if (!replaced) {
            QCOMPARE(exportNodeTypes(*c.doc), before);
            // The same pointer as before: with an embedded mode the subdocument stays in place and
            // is not rebuilt.
            QCOMPARE(c.doc->subDocument(QStringLiteral("Cleaner")), sub);
            QCOMPARE(sub->guid(), definition->getGUID());
            // Sharing the definition's GUID leaves no undo step behind.
            QCOMPARE(c.doc->operationStack().count(), 0);
            return;
        }
        QCOMPARE(exportNodeTypes(*c.doc), QStringList({"Cleaner_2/1", "Cleaner_2/1"}));
        for (const TLTransformerNode* node : c.doc->mainDocument()->transformerNodes())
            QVERIFY(node->transformerCfg()->isLinked());
        QVERIFY(!c.doc->subDocument(QStringLiteral("Cleaner")));
        QCOMPARE(c.doc->operationStack().count(), 1);
        QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Replace embedded transformer with its linked version"));
        // One undo gives back the embedded copy and its users; redo replaces them again.
        c.doc->operationStack().undo();
        QCOMPARE(exportNodeTypes(*c.doc), before);
        // Looked up again by title, because the replacement took the subdocument out of the
        // document and `sub` is not to be relied on after that.
        TLSubDoc* back = c.doc->subDocument(QStringLiteral("Cleaner"));
        QVERIFY(back);
        QCOMPARE(back->instances().size(), 2);
        // The inner Tester has to return as well, not just an empty shell; the In and Out nodes
        // are not counted here.
        QCOMPARE(back->transformerNodes().size(), 1);
        c.doc->operationStack().redo();
        QCOMPARE(exportNodeTypes(*c.doc), QStringList({"Cleaner_2/1", "Cleaner_2/1"}));
        QVERIFY(!c.doc->subDocument(QStringLiteral("Cleaner")));
    }

    void aSecondEditorThatFails_data()
    {
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("crashes") << "crash" << "did not finish in time, without writing";
        QTest::newRow("never starts") << "missing" << "could not be started";
    }
    void aSecondEditorThatFails()
    {
        // This local hides the method of the same name, hence the `this->` in the call below.
        QFETCH(QString, standIn);
        QFETCH(QString, message);
        if (standIn == QLatin1String("missing"))
            qputenv("ZYV_BIN_DIR", QDir::homePath().toUtf8()); // no editor there
        else
            this->standIn(standIn);
        Controlled c;
        TLSubDoc* sub = exportBuild(*c.doc, QStringLiteral("Fragile"));
        const QStringList before = exportNodeTypes(*c.doc);
        // Two answers are queued, one for the error message and one for the export dialog, each
        // recognised by its own text.
        QZYVInteraction::pushAnswer(QStringLiteral("could not be exported"), QStringLiteral("Ok"));
        // A linked mode is chosen on purpose: it is one that would replace the instances on
        // success, so the unchanged node list below shows that nothing is replaced before the
        // definition exists.
        exportAnswer({{QStringLiteral("insertMode"), QStringLiteral("Linked Always")}});
        QVERIFY(!c.controller->saveAsZQX(sub));
        const QList<QZYVInteractionRecord> errors = recordsWith(QStringLiteral("could not be exported"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().kind, QStringLiteral("error"));
        // Main and informative text are searched together, so the wording may move between the two
        // without breaking the test.
        QVERIFY2((errors.first().text + errors.first().informative).contains(message),
                 qPrintable(errors.first().text + errors.first().informative));
        QCOMPARE(exportNodeTypes(*c.doc), before);
        QCOMPARE(c.doc->operationStack().count(), 0);
        QVERIFY(exportTemporaryZqxFiles().isEmpty());
        QVERIFY(!QDir(ZYV_userResourceDirectory(ResourceType::Transformer)).exists(QStringLiteral("Fragile.zqx")));
    }

    void theSameTitleOffersThePreviousAnswers()
    {
        // The fields are name, category, insert mode, location and, last, the title that the next
        // export is compared with. Each value differs from what a fresh proposal would give for
        // name and mode, so a match can come only from the cache.
        TLSuperDoc::gCustomTransformerExportCache = {QStringLiteral("Kept"), QStringLiteral("Cat"),
                                                      QStringLiteral("Linked by Default"), QDir::homePath(),
                                                      QStringLiteral("Cached")};
        Controlled c;
        QVariantMap seen;
        exportAnswer({}, &seen, QStringLiteral("Cancel"));
        c.controller->saveAsZQX(exportBuild(*c.doc, QStringLiteral("Cached")));
        QCOMPARE(seen.value(QStringLiteral("name")).toString(), QStringLiteral("Kept"));
        QCOMPARE(seen.value(QStringLiteral("category")).toString(), QStringLiteral("Cat"));
        QCOMPARE(seen.value(QStringLiteral("insertMode")).toString(), QStringLiteral("Linked by Default"));
        QCOMPARE(seen.value(QStringLiteral("location")).toString(), QDir::homePath());
        // Another title is proposed afresh.
        exportAnswer({}, &seen, QStringLiteral("Cancel"));
        // Cancelling left the cache as it was, still holding "Cached". "Other" does not match it,
        // so the name falls back to the title and the mode to the embedded default.
        c.controller->saveAsZQX(exportBuild(*c.doc, QStringLiteral("Other")));
        QCOMPARE(seen.value(QStringLiteral("name")).toString(), QStringLiteral("Other"));
        QCOMPARE(seen.value(QStringLiteral("insertMode")).toString(), QStringLiteral("Embedded Always"));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated moc code has to be included
// here, after the class definition.
ZYV_TEST_MAIN(TestExportCustomTransformer)
#include "tst_exportcustomtransformer.moc"
