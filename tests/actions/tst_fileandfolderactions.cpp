/*
 * Builds small workspaces in memory, constructs the navigator and canvas actions directly on them,
 * and checks whether each action is visible or enabled and what triggering it does. Effects that
 * leave the workspace are read back from process-wide state: the list of opened URLs, the keywords
 * shown by the help assistant, and a file written by a stand-alone editor script. The catalogue is
 * loaded once before the tests. Because the settings manager and help assistant outlive a single
 * test, the tests restore a setting or compare against a count taken beforehand.
 */
#include "actioncanvasfixture.h"
#include "zyvtestcatalogue.h"

#include "actions/movebookmarkupdownaction.h"
#include "actions/opencustomtransformerfolderaction.h"
#include "actions/openworkspacefolderaction.h"
#include "actions/openworkspaceintexteditoraction.h"
#include "actions/showtransformerchangesaction.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlrecordnode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The folder, text-editor, bookmark-order and change-log commands of the navigator and the canvas.
class TestFileAndFolderActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Qt Test calls this before each test function and each data row, so interaction state from
    // one case does not reach the next.
    void init() { QZYVInteraction::clear(); }

    // A dataset's folder by the kind of dataset its format reads.
    void datasetFolder_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("dataset");
        // Visibility and folder are separate expectations because they can differ: the web service
        // row expects a visible action whose folder is empty.
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("hasFolder");
        QTest::newRow("a file") << "CSV" << "data/a.csv" << true << true;
        QTest::newRow("a database") << "POSTGIS" << "roads" << false << false;
        QTest::newRow("a web service") << "OGCWFS" << "https://example.org/wfs" << true << false;
        // Same format as the first row, so the format alone cannot decide: the URL in the dataset
        // has to be what leaves the folder empty.
        QTest::newRow("a file named by a URL") << "CSV" << "https://example.org/a.csv" << true << false;
    }
    void datasetFolder()
    {
        QFETCH(QString, format);
        QFETCH(QString, dataset);
        QFETCH(bool, visible);
        QFETCH(bool, hasFolder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
        LinkedActionCanvas f;
        // Gives the relative dataset its base: with the workspace at <dir>/w.zqw, "data/a.csv" has
        // to yield <dir>/data.
        f.doc.setPathName(dir.filePath(QStringLiteral("w.zqw")));
        TLMainDoc* doc = f.doc.mainDocument();
        doc->addReader(format, dataset, QStringLiteral("R_1"));
        OpenWorkspaceFolderAction action(doc, QStringLiteral("R_1"), nullptr);
        QCOMPARE(action.isVisible(), visible);
        QCOMPARE(!action.folder().isEmpty(), hasFolder);
        // Rows without a folder end here and never trigger the action, so reading the last opened
        // URL below only happens after something should have been opened.
        if (!hasFolder)
            return;
        QCOMPARE(action.folder(), QDir(dir.filePath(QStringLiteral("data"))).absolutePath());
        action.trigger();
        QCOMPARE(QZYVOpenedUrls().last().toLocalFile(), action.folder());

        // The feature type on the canvas follows its dataset.
        TLRecordNode* node = doc->addFeatureType(QStringLiteral("R_1"), QStringLiteral("roads"), QPointF(0, 300));
        // This constructor takes the canvas and a node id instead of the document and a dataset
        // name; both routes must reach the same folder.
        OpenWorkspaceFolderAction onCanvas(f.canvas.get(), node->id(), nullptr);
        QCOMPARE(onCanvas.folder(), action.folder());
    }

    // A transformer whose definition offers no folder, and one that is not a linked custom transformer.
    void transformerFolders()
    {
        LinkedActionCanvas f;
        QVERIFY(!OpenWorkspaceFolderAction(f.canvas.get(), f.a->id(), nullptr).isVisible());
        OpenCustomTransformerFolderAction custom(f.canvas.get(), f.a->id(), nullptr);
        QVERIFY(!custom.isVisible());
        QVERIFY(!custom.isEnabled());
        // An id that matches no object must hide the action too.
        QVERIFY(!OpenCustomTransformerFolderAction(f.canvas.get(), TLObject::INVALID_ID, nullptr).isVisible());
    }

    // One step: the first bookmark cannot move up, the last not down; a drop to a place has no such rule.
    void bookmarkOrderEnds()
    {
        LinkedActionCanvas f;
        TLMainDoc* doc = f.doc.mainDocument();
        TLBookmarkNode* first = doc->addBookmark(QStringLiteral("First"), QRectF(0, 1000, 100, 100));
        TLBookmarkNode* last = doc->addBookmark(QStringLiteral("Last"), QRectF(300, 1000, 100, 100));
        // The flag after the id is the direction, true for up. First stands at index 0 and Last at
        // index 1, so only First down and Last up are possible.
        QVERIFY(!MoveBookmarkUpDownAction(doc, first->id(), true, nullptr).isEnabled());
        QVERIFY(MoveBookmarkUpDownAction(doc, first->id(), false, nullptr).isEnabled());
        QVERIFY(MoveBookmarkUpDownAction(doc, last->id(), true, nullptr).isEnabled());
        QVERIFY(!MoveBookmarkUpDownAction(doc, last->id(), false, nullptr).isEnabled());
        MoveBookmarkUpDownAction down(doc, first->id(), false, nullptr);
        down.trigger();
        // First has gone from index 0 to 1, changing places with Last.
        QCOMPARE(doc->indexOfBookmark(first->id()), 1);
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Move Bookmark Down"));
        QVERIFY(MoveBookmarkUpDownAction(doc, first->id(), true, 0, nullptr).isEnabled());
    }

    // The configured editor starts with the workspace file as its one argument; a missing file hides it.
    void textEditor()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("w.zqw"));
        const QString opened = dir.filePath(QStringLiteral("opened"));
        const QString editor = dir.filePath(QStringLiteral("myeditor"));
        {
            // The inner scope closes both files before the editor is started: the script is
            // flushed to disk, and a system that refuses to execute a file still open for writing
            // can run it.
            QFile script(editor);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // Written aside, then moved into place: the test sees the whole file or none.
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.part' && mv '%1.part' '%1'\n")
                             .arg(opened)
                             .toUtf8());
            // Left empty, since the script only reports its argument count and first argument and
            // does not open the workspace.
            QFile file(workspace);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A file created through QFile has no execute permission, which the script needs to be
        // started as a program.
        QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kTextEditorKey, editor);
        OpenWorkspaceInTextEditorAction action(workspace, nullptr);
        // The menu text carries the file name of the configured path, without its directory.
        QCOMPARE(action.text(), QStringLiteral("Open with myeditor"));
        QCOMPARE(action.objectName(), QStringLiteral("OpenWithTextEditor"));
        QVERIFY(action.isVisible());
        action.trigger();
        // The editor is a separate process, so its output is polled for up to ten seconds instead
        // of being expected right after the trigger.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(opened); }, 10000));
        QFile result(opened);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // The script prints its argument count, a bar and the first argument without a newline, so
        // a path split into two arguments would start with "2|".
        QCOMPARE(QString::fromUtf8(result.readAll()), QStringLiteral("1|%1").arg(workspace));
        QVERIFY(!OpenWorkspaceInTextEditorAction(dir.filePath(QStringLiteral("gone.zqw")), nullptr).isVisible());
        // The setting is shared by the whole process and names a script in a temporary directory
        // that goes away with this test.
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kTextEditorKey, QString());
    }

    // The change log of a transformer, registered and shown in the help viewer.
    void transformerChanges()
    {
        LinkedActionCanvas f;
        ShowTransformerChangesAction action(f.doc.mainDocument(), f.a->id(), nullptr);
        QCOMPARE(action.text(), QStringLiteral("Show Changes"));
        // The help assistant is a single shared instance, so the test counts from what is already
        // there instead of from zero.
        const qsizetype before = QZYVHelpAssistant::instance()->shownKeywords().size();
        action.trigger();
        QCOMPARE(QZYVHelpAssistant::instance()->shownKeywords().size(), before + 1);
        ShowTransformerChangesAction(f.doc.mainDocument(), TLObject::INVALID_ID, nullptr).trigger();
        // Still one more than at the start: triggering with an invalid id showed nothing.
        QCOMPARE(QZYVHelpAssistant::instance()->shownKeywords().size(), before + 1);
    }
};

ZYV_TEST_MAIN(TestFileAndFolderActions)
#include "tst_fileandfolderactions.moc"
