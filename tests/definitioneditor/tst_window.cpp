/*
 * Checks how the editor window reacts as a whole, with an Editor built anew inside each test.
 * Input arrives as mouse clicks, sent events, triggered actions, emitted signals or direct calls,
 * and the outcome is read from the window, its docks and its actions. Where the window would ask
 * something, the answer is registered before the call that asks. Edits typed into a dock count as
 * a step only once endOperation has been called on it, which the Save and version tests rely on.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxbannerbase.h"
#include "definitioneditor/zqxeditorfilesaveaction.h"
#include "definitioneditor/zqxeditorversionselector.h"

#include <widgets/qzyvcombobox.h>
#include "definitioneditor/zqxexecutionparameters.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportconfigurationport.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <prompter/qzyvguibuildercontroller.h>

#include <QAction>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

using editortest::Editor;

// The window around the document: which pane the Configuration dock shows, which drops it takes, when
// Save is enabled, versions, and the banners of the port list.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    // The pane index follows the last click: 0 after opening and after a click on the first frame,
    // 1 for an output port, 2 for the preview pane.
    void configurationPaneFollowsSelection()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        QCOMPARE(editor->getActiveConfigurationPane(), 0);
        ZqxPortMgrWidget* ports = editor->portManager();
        // Frames are looked up by identifier. The last argument is false for an output port like
        // this one and true for the input port used in banners().
        QZYVSelectionFrame* frame = ports->getFrame(PortIdentifier("OUTPUT", "OUTPUT", QString(), false));
        QTest::mouseClick(frame, Qt::LeftButton);
        QCOMPARE(editor->getActiveConfigurationPane(), 1);
        QTest::mouseClick(editor->guiBuilder()->previewPane(), Qt::LeftButton);
        QCOMPARE(editor->getActiveConfigurationPane(), 2);
        // Clicking the preview takes the selection away from the output port, so port and preview
        // are not active together.
        QVERIFY(ports->selectedPorts(false).isEmpty());
        QVERIFY(editor->guiBuilder()->isPreviewPaneActive());
        QTest::mouseClick(ports->frames().front(), Qt::LeftButton);
        QCOMPARE(editor->getActiveConfigurationPane(), 0);
    }

    // The start page hides every dock; the editing page brings back the layout they had.
    void docksFollowThePages()
    {
        Editor editor;
        // isVisibleTo() asks whether a dock would show if the window did, so the answer does not
        // depend on the window being on screen, as isVisible() would.
        auto visible = [&] {
            QStringList names;
            for (QDockWidget* dock : editor->docks())
                if (dock->isVisibleTo(&editor.window()))
                    names.append(dock->objectName());
            return names;
        };
        QVERIFY(visible().isEmpty());
        QCOMPARE(editor->windowTitle(), QGuiApplication::applicationDisplayName());
        editor.open(editor.write(QStringLiteral("d.zqxj"),
                                 R"({"info": {"name": "D"}, "minimumBuild": 26270, "versions": [{"version": 1}]})"));
        QCOMPARE(visible(), QStringList{"Configuration"}); // one version: no version docks
        // Opening left this dock hidden. Raising it changes the layout, and that change is what
        // must survive closing and reopening the file.
        editor->raiseExecutionParameterDockWidget();
        // Nothing in the file was edited, only the layout, so no answer to a question about
        // unsaved changes is prepared.
        editor->findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
        QVERIFY(editor->isStartPageActive());
        QVERIFY(visible().isEmpty());
        QCOMPARE(editor->windowTitle(), QGuiApplication::applicationDisplayName());
        editor.open(editor.path(QStringLiteral("d.zqxj")));
        QCOMPARE(visible(), (QStringList{"Configuration", "ExecutionParameters"}));
        QCOMPARE(editor->windowTitle(), QGuiApplication::applicationDisplayName() + " - " + editor.path("d.zqxj"));
    }

    // The test does not create these files; the window has to decide by their number and their
    // names. The suffix is compared with case, so .ZQXJ is refused although .zqxj is taken.
    void drops_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one definition") << QStringList{"/tmp/a.zqxj"} << true;
        QTest::newRow("old form") << QStringList{"/tmp/a.zqx"} << true;
        QTest::newRow("two files") << QStringList{"/tmp/a.zqxj", "/tmp/b.zqxj"} << false;
        QTest::newRow("text file") << QStringList{"/tmp/a.txt"} << false;
        QTest::newRow("upper case") << QStringList{"/tmp/a.ZQXJ"} << false;
    }
    void drops()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, accepted);
        Editor editor;
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        // The event keeps a pointer to data and does not copy it, so data has to outlive it.
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event is sent out as refused, so an accepted one afterwards can only be the result
        // of the window handling it.
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
        QCoreApplication::sendEvent(&editor.window(), &event);
        QCOMPARE(event.isAccepted(), accepted);
    }

    // Save: enabled at once for a new transformer, off after saving until the next edit and again once it
    // is undone; an opened
    // .zqx stays enabled (it has no .zqxj yet).
    void saveEnablement()
    {
        Editor editor;
        ui::xform::def::TransformerInfo info;
        info.name = QStringLiteral("acme.demo.Greeter");
        editor->createNewTransformer(info, ui::xform::def::TransformerVersion(), false);
        // The actions are not refreshed by creating or saving a transformer in this test, so their
        // state is brought up to date by hand before each check.
        editor->updateActionStates();
        QVERIFY(editor->saveAction()->isEnabled());
        // A new transformer has no file yet, so save() asks for one; the answer is the path to
        // write to.
        editortest::answer(QStringLiteral("Save Transformer as"), editor.path(QStringLiteral("g.zqxj")));
        QVERIFY(editor->save());
        editor->updateActionStates();
        QVERIFY(!editor->saveAction()->isEnabled());
        editor->executionParameters()->editor()->setPlainText(QStringLiteral("x"));
        bool warned = false;
        // Ending the edit pushes the step, and the stack refreshes the actions. That is why
        // updateActionStates() is not called before the next check.
        editor->executionParameters()->endOperation(warned);
        QVERIFY(editor->saveAction()->isEnabled());
        // Every edit undone: the actions are refreshed with the stack, and nothing is left to save.
        editor->operationStack()->undo();
        QVERIFY(!editor->saveAction()->isEnabled());

        Editor old;
        old.open(old.write(QStringLiteral("o.zqx"), "ZQX0001\n#! TITLE=\"O\"\n# TRANSFORMER_BEGIN O\nVERSION 1\n"
                                                     "CHANGE_LOG a\n# TRANSFORMER_END\n"));
        // Opening keeps the .zqx path as the file path, and the document counts as unsaved without
        // a single edit.
        QCOMPARE(old->filePath(), old.path(QStringLiteral("o.zqx")));
        old->updateActionStates();
        QVERIFY(old->saveAction()->isEnabled());
        QVERIFY(old->isUnsaved());
    }

    // Cancelling the question of a version switch puts the selector back; another version shows its ports.
    void versionSwitch()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        QCOMPARE(editor->versionSelector()->comboBox()->count(), 2);
        // The text is typed but not ended, so it is a pending change when the version switch
        // comes.
        editor->executionParameters()->editor()->setPlainText(QStringLiteral("pending"));
        editortest::answer(QStringLiteral("Unsaved Changes"), QStringLiteral("Cancel"));
        // The selector is moved first and the signal then emitted by hand, as if the user had
        // picked version 1. On Cancel the selector therefore already says 1 and has to be put back
        // to 2.
        editor->versionSelector()->setVersion(1);
        emit editor->versionSelector()->versionSelected(1, true);
        QCOMPARE(editor->currentVersion(), 2);
        QCOMPARE(editor->versionSelector()->version(), 2);
        editortest::answer(QStringLiteral("Unsaved Changes"), QStringLiteral("Discard"));
        emit editor->versionSelector()->versionSelected(1, true);
        QCOMPARE(editor->currentVersion(), 1);
        QCOMPARE(editor->portManager()->inputPorts().size(), size_t(1));
        // Discard drops the pending text and does not carry it over to version 1, so nothing
        // counts as a change by the user after the switch.
        QVERIFY(!editor->hasUserMadeChanges());
    }

    // The header is the top banner, the last port the bottom one, the others middle ones; titles follow
    // the port editor while a name is typed.
    void banners()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        ZqxPortMgrWidget* ports = editor->portManager();
        QCOMPARE(ports->headerBanner()->shape(), ZqxBannerBase::Shape::Top);
        QCOMPARE(ports->headerBanner()->getText(), QStringLiteral("acme.RoadCleaner"));
        QCOMPARE(ports->frames().back()->portBanner()->shape(), ZqxBannerBase::Shape::Bottom);
        QCOMPARE((*std::next(ports->frames().begin()))->portBanner()->shape(), ZqxBannerBase::Shape::Middle);
        QZYVSelectionFrame* extra = ports->getFrame(PortIdentifier("EXTRA_T", "EXTRA", QString(), true));
        QVERIFY(extra->portBanner()->showsOptional());
        // The port editor works on the selected port, so the frame is selected before the name
        // field is changed.
        extra->select(true);
        ports->inputPortEditor()->nameEdit()->setText(QString());
        // With no name to show, the banner falls back to the kind of port.
        QCOMPARE(extra->portBanner()->getText(), QStringLiteral("Input"));
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("MORE_DATA"));
        // The title is made from the name part by part: MORE_DATA becomes More_Data, with the
        // underscore kept.
        QCOMPARE(extra->portBanner()->getText(), QStringLiteral("More_Data"));
    }
};

ZYV_TEST_MAIN(TestWindow)
#include "tst_window.moc"
