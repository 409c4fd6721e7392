/*
 * Drives commands of the build menus, the toolbar and the view in a whole editor, and checks their
 * effect on the document, the canvas and the undo stack. Each test makes its own EditorFixture,
 * shows the main document and drains the events, so that the commands see a current canvas before
 * they are refreshed. Dialogs are answered in advance through QZYVInteraction, and a dialog
 * without a prepared answer shows up in unexpected(). Commands that change the document are
 * checked twice: for one step with the right name on the operation stack, and for the old state
 * after undo. The helpers at the top make linked definitions and clips by saving small documents
 * built for the purpose.
 */
#include "zyvtest.h"

#include "prompter/qzyvcodedialog.h"
#include "prompter/qzyvcodeeditor.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "editorfixture.h"

#include "actions/batchupgradeworkspacetransformeraction.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "commands/embedalltransformeraction.h"
#include "commands/tlviewbookmarknavigatoraction.h"
#include "commands/tlviewzoomlevelaction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "widgets/qzyvcombobox.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/tlzoomcontrol.h"
#include "wsmodel/jsoncomponentwriter.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QDialog>
#include <QToolBar>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Writes a linked custom transformer file for `name` (version 2, ports In, Out) whose body is a clip
// of an input node, a Tester and an output node, and hands it to the catalogue. Without `body` the
// file holds no definition that could be embedded.
void buildcmdInstallLinked(const QString& name, bool body)
{
    QByteArray clip;
    {
        // A throwaway document serves to produce the body text. It ends with this block, after the
        // clip has been written to the byte array.
        TLSuperDoc source;
        TLSubDoc* definition = source.createSubDocument(name);
        definition->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
        definition->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inside"), QPointF(200, 0));
        definition->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
        QBuffer buffer(&clip);
        buffer.open(QIODevice::WriteOnly);
        XMLComponentWriter writer(&buffer, source.documentType());
        TLSuperDocSaver saver(&source, writer, false);
        // The clip takes the contents of the definition, not the definition itself; the body is
        // wrapped by hand further down.
        const QList<TLObject*> objects = definition->topLevelObjects();
        QVERIFY2(saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), definition),
                 qPrintable(saver.errorString()));
    }
    // The header names the same ports, In and Out, as the input and output nodes in the body, so
    // links to a linked instance still have their ports once it is embedded.
    QByteArray file = "ZQX0001\n#! TITLE=\"" + name.toUtf8() + "\"\n\n# TRANSFORMER_BEGIN " + name.toUtf8()
        + "\nVERSION 2\nINPUT_PORT In\nOUTPUT_PORT Out\nDEFAULT_MACRO " + name.toUtf8()
        + "_WORKSPACE_NAME\nGUI TEXT LABEL Label:\nDEFAULT_VALUE LABEL none\n";
    // Without the body section the file still loads as a linked transformer, but there is nothing
    // to build a definition from.
    if (body)
        file += "BODY_BEGIN\n" + clip.trimmed() + "\nBODY_END\n";
    file += "# TRANSFORMER_END\n";
    const QString folder = QDir::homePath() + QStringLiteral("/linked-definitions");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".zqx");
    QVERIFY(zyvtest::writeAll(path, file));
    // The version asked for has to agree with the VERSION line written above.
    const TransformerCfg* cfg = TransformerMgr::instance().loadRemoteTransformer(path, 2);
    QVERIFY(cfg);
    // True for the file without a body as well: the test concerns the kind of definition, not
    // whether embedding would succeed. A failed check here returns from this helper alone, which
    // is why the callers ask currentTestFailed afterwards.
    QVERIFY(cfg->isEmbeddable());
}

// Joins the names of the ports on one side in their own order, so a comparison with "In" covers
// both the name and the number of ports.
QString buildcmdPortNames(const TLTransformerNode* node, TLObjProps::PortType side)
{
    QStringList names;
    for (const TLFeatureType* port : node->featureTypes(side))
        names.append(port->name());
    return names.join(QLatin1Char(','));
}

QAction* buildcmdRefreshed(EditorFixture& e, const QString& id)
{
    QAction* command = e.command(id);
    // Commands of other types, and a null result, fail the cast and are returned as they are.
    if (auto* updatable = qobject_cast<QZYVAction*>(command))
        updatable->updateState();
    return command;
}

// The JSON clip of one Tester named `name`, as the JSON writer gives it.
QByteArray buildcmdJsonClip(const QString& name)
{
    // The node belongs to this local document; the bytes returned do not depend on it any more.
    TLSuperDoc source;
    TLTransformerNode* node = source.mainDocument()->addTransformer(QStringLiteral("Tester"), name);
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    JSONComponentWriter writer(&buffer, source.documentType());
    TLSuperDocSaver saver(&source, writer, false);
    // An empty result tells of a failed save; importTransformersFromJson checks for it before it
    // starts the editor.
    if (!saver.saveClip(QSet<TLObject*>{node}, source.mainDocument()))
        return QByteArray();
    return clip;
}

} // namespace

class TestBuildCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The catalogue must be loaded before a test asks for Tester, Reshaper or Clipper by name.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void embedAllEmbedsEveryLinkedTransformerAsOneStep();
    void embedAllIsOffOnAReadOnlyCanvas();
    void batchUpgradeOffersAndUpgradesTheOutdated();
    void importTransformersFromJson_data();
    void importTransformersFromJson();
    void dragModesFollowTheCanvas();
    void zoomControlFollowsTheCanvas();
    void bookmarkNavigatorGoesToTheBookmark();
};

// Embedding must turn both instances of one definition into custom transformers sharing one
// sub-document, keep their names, values and links, and leave the definition without a body alone.
// The whole run has to be one step that undo and redo move as a unit.
void TestBuildCommands::embedAllEmbedsEveryLinkedTransformerAsOneStep()
{
    buildcmdInstallLinked(QStringLiteral("Reshaper"), true);
    buildcmdInstallLinked(QStringLiteral("Hollow"), false);
    if (QTest::currentTestFailed())
        return;
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    QAction* embed = buildcmdRefreshed(e, QStringLiteral("EmbedAllTransformerAction"));
    QVERIFY(embed);
    // The document has no transformer yet, so there is nothing to embed.
    QVERIFY(!embed->isEnabled());

    // Two instances of one linked definition, one of a definition whose file holds no body.
    TLTransformerNode* first = zyvtest::catalogueTransformer(main, QStringLiteral("Reshaper"), QStringLiteral("First"));
    TLTransformerNode* second = zyvtest::catalogueTransformer(main, QStringLiteral("Reshaper"), QStringLiteral("Second"));
    TLTransformerNode* hollow = zyvtest::catalogueTransformer(main, QStringLiteral("Hollow"), QStringLiteral("Hollow"));
    TLTransformerNode* feeder = zyvtest::catalogueTransformer(main, QStringLiteral("Tester"), QStringLiteral("Feeder"));
    // A link into the first instance shows whether its input port survives the change of kind.
    QVERIFY(main->addFeatureLink(feeder->outputs().first()->id(), first->inputs().first()->id()));
    // A value other than the file's default "none", so that a reset to the default would be
    // noticed.
    first->setParameterValue(QStringLiteral("LABEL"), QStringLiteral("mine"));
    // The list follows the order in which the nodes were added. Feeder is not in it, since a
    // Tester is not a linked custom transformer.
    QCOMPARE(EmbedAllTransformerAction::embeddableTransformers(&e.doc()),
             (QList<TLTransformerNode*>{first, second, hollow}));
    // Refreshed again because the enabled state was worked out while the document was empty.
    embed = buildcmdRefreshed(e, QStringLiteral("EmbedAllTransformerAction"));
    QVERIFY(embed->isEnabled());
    const int steps = e.doc().operationStack().count();

    embed->trigger();
    // Used after the trigger and again after redo. A failing check returns from the lambda alone,
    // but the test is still marked as failed.
    const auto checkEmbedded = [&] {
        TLSubDoc* definition = e.doc().subDocument(QStringLiteral("Reshaper"));
        QVERIFY(definition);
        QCOMPARE(definition->version(), 2);
        // The two are the input and output nodes of the clip; the Tester is counted on the next
        // line.
        QCOMPARE(definition->subDocNodes().size(), 2);
        QCOMPARE(definition->transformerNodes().size(), 1);
        for (TLTransformerNode* node : {first, second}) {
            QCOMPARE(node->transformerKind(), TLTransformerNode::CustomTransformer);
            // Both instances must point at the same definition; a copy for each would fail here.
            QCOMPARE(node->subDocument(), definition);
            QVERIFY(node->transformerCfg()->isEmbedded());
            QCOMPARE(buildcmdPortNames(node, TLObjProps::InputPort), QStringLiteral("In"));
            QCOMPARE(buildcmdPortNames(node, TLObjProps::OutputPort), QStringLiteral("Out"));
        }
        // Names, values and links stay.
        QCOMPARE(first->name(), QStringLiteral("First"));
        QCOMPARE(first->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("mine"));
        QCOMPARE(main->featureLinks().size(), 1);
        // The definition without a body stays linked, and nothing of it was embedded.
        QVERIFY(hollow->transformerCfg()->isLinked());
        QVERIFY(!e.doc().subDocument(QStringLiteral("Hollow")));
    };
    checkEmbedded();
    // Two converted nodes and a new sub-document still make one entry on the stack.
    QCOMPARE(e.doc().operationStack().count(), steps + 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Embed All Transformers"));
    // Only the hollow one is left, and it cannot be embedded: the command stays on (the Part's test is
    // the definition's kind), and another run changes nothing.
    QCOMPARE(EmbedAllTransformerAction::embeddableTransformers(&e.doc()), QList<TLTransformerNode*>{hollow});

    e.doc().operationStack().undo();
    QVERIFY(!e.doc().subDocument(QStringLiteral("Reshaper")));
    QVERIFY(first->transformerCfg()->isLinked());
    // Before embedding, a linked transformer counts as an ordinary one; the custom kind comes with
    // the sub-document.
    QCOMPARE(first->transformerKind(), TLTransformerNode::OrdinaryTransformer);
    QCOMPARE(first->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("mine"));
    QCOMPARE(main->featureLinks().size(), 1);
    e.doc().operationStack().redo();
    checkEmbedded();
}

void TestBuildCommands::embedAllIsOffOnAReadOnlyCanvas()
{
    buildcmdInstallLinked(QStringLiteral("Reshaper"), true);
    if (QTest::currentTestFailed())
        return;
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    zyvtest::catalogueTransformer(main, QStringLiteral("Reshaper"), QStringLiteral("Linked"));
    // The command has to be on first, otherwise the check after the switch to read-only would
    // prove nothing.
    QVERIFY(buildcmdRefreshed(e, QStringLiteral("EmbedAllTransformerAction"))->isEnabled());
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    QVERIFY(canvas);
    // The document is unchanged; the canvas state alone has to turn the command off.
    canvas->toggleReadOnly();
    QVERIFY(!buildcmdRefreshed(e, QStringLiteral("EmbedAllTransformerAction"))->isEnabled());
}

// The upgrade command hides itself when no transformer is outdated. It lists the outdated ones
// with upstream before downstream, asks before it acts, and upgrades them in one step.
void TestBuildCommands::batchUpgradeOffersAndUpgradesTheOutdated()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    QMenu* menu = e.window()->transformersMenu();
    QVERIFY(menu);
    auto* upgrade = e.window()->findChild<BatchUpgradeWorkspaceTransformerAction*>();
    QVERIFY(upgrade);
    QVERIFY(menu->actions().contains(upgrade));

    // Nothing outdated: hidden.
    TLTransformerNode* current = zyvtest::catalogueTransformer(main, QStringLiteral("Clipper"), QStringLiteral("Current"));
    // The command is brought up to date when its menu is about to show, so the signal is sent by
    // hand and no menu has to open.
    Q_EMIT menu->aboutToShow();
    QVERIFY(!upgrade->isVisible());

    // Two outdated ones, the downstream one first by name: upstream comes first all the same.
    TLTransformerNode* downstream =
        zyvtest::catalogueTransformer(main, QStringLiteral("Clipper"), QStringLiteral("Alpha"), 1);
    // Created second and last by name, yet it feeds the other one. Neither the order of creation
    // nor that of names could therefore give the expected list.
    TLTransformerNode* upstream = zyvtest::catalogueTransformer(main, QStringLiteral("Clipper"), QStringLiteral("Zulu"), 2);
    QVERIFY(main->addFeatureLink(upstream->outputs().first()->id(), downstream->inputs().first()->id()));
    Q_EMIT menu->aboutToShow();
    QVERIFY(upgrade->isVisible());
    QVERIFY(upgrade->isEnabled());
    QCOMPARE(upgrade->upgradeableLists().front(), (QList<TLTransformerNode*>{upstream, downstream}));
    const int newest = current->version();
    // Both old versions, 1 and 2, must lie below the newest, or the version checks after the
    // upgrade could pass without any change.
    QVERIFY(newest > 2);

    // Declined: nothing changes.
    const int steps = e.doc().operationStack().count();
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Cancel"));
    upgrade->trigger();
    // Shows that the title of the question matched the prepared answer and that no further dialog
    // came up.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(downstream->version(), 1);
    QCOMPARE(e.doc().operationStack().count(), steps);

    // Agreed: both upgraded in one step, and the result dialog lists them.
    QZYVInteraction::clear();
    // Two dialogs appear in one trigger, the question and then the report, so both answers have to
    // be ready beforehand.
    QZYVInteraction::pushAnswer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Upgrade"));
    QZYVInteraction::pushAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"));
    upgrade->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Transformer Upgrade Report"));
    QCOMPARE(downstream->version(), newest);
    QCOMPARE(upstream->version(), newest);
    QCOMPARE(e.doc().operationStack().count(), steps + 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Upgrade Multiple Transformers"));
    // Nothing is outdated any more, so the next opening of the menu hides the command again.
    Q_EMIT menu->aboutToShow();
    QVERIFY(!upgrade->isVisible());
    e.doc().operationStack().undo();
    // Undo has to bring back each transformer's own old version, 1 and 2, not a common one.
    QCOMPARE(downstream->version(), 1);
    QCOMPARE(upstream->version(), 2);
}

void TestBuildCommands::importTransformersFromJson_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("pasted"); // the new transformer's name; empty: none
    QTest::addColumn<QString>("failure"); // a text of the error box; empty: none
    QTest::newRow("a clip") << buildcmdJsonClip(QStringLiteral("FromJson")) << "FromJson" << QString();
    // Text of blanks alone is neither pasted nor reported as an error.
    QTest::newRow("blanks only") << QByteArray(" \n\t ") << QString() << QString();
    // The array and the object are never closed, so parsing has to fail and lead to the error box.
    QTest::newRow("not JSON") << QByteArray("{\"objects\": [") << QString() << "Failed to import transformer from JSON";
}

// Feeds text through the import dialog and expects either one new transformer as one step, or an
// unchanged document with or without an error box. At the end the same command is cancelled.
void TestBuildCommands::importTransformersFromJson()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, pasted);
    QFETCH(QString, failure);
    // Catches a clip that could not be made, which would otherwise look like a fault of the
    // import.
    QVERIFY(!text.isEmpty());
    // The JSON submenu is made only with the developer parameter set when the menus are built.
    ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("EnableWorkspaceJsonForAI"),
                                                                   QStringLiteral("true"));
    EditorFixture e;
    // Cleared at once, before a failing check can leave the function, since the parameter is
    // shared by the whole process.
    ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(QStringLiteral("EnableWorkspaceJsonForAI"));
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    QAction* import = buildcmdRefreshed(e, QStringLiteral("toolsImportTransformerFromJson"));
    QVERIFY(import);
    QVERIFY(import->isEnabled());
    const int steps = e.doc().operationStack().count();

    QZYVInteraction::clear();
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Import Transformers from JSON");
    answer.answer = QStringLiteral("Ok");
    // The code dialog for JSON, without the list of insertable words.
    bool jsonEditor = false;
    // Runs while the dialog is open, during trigger. The text is captured by value, and the flag
    // by reference, as it is read after the trigger in the same function.
    answer.handler = [text, &jsonEditor](QDialog& dialog) {
        if (auto* code = qobject_cast<QZYVCodeDialog*>(&dialog)) {
            // The flag becomes true only when the content type, the hidden word list and the
            // minimum size all fit.
            jsonEditor = code->editor()->contentType() == QZYVCodeEditor::Json && !code->editor()->accordionVisible()
                && code->minimumSize() == QSize(600, 400);
            code->setText(QString::fromUtf8(text));
        }
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
    if (!failure.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("Import Failed"), QStringLiteral("Ok"));
    import->trigger();
    // Still false if the handler was not called or met a dialog of another type.
    QVERIFY(jsonEditor);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    if (failure.isEmpty()) {
        // One record is the import dialog alone; a failed import adds the error box as the second.
        QCOMPARE(QZYVInteraction::records().size(), 1);
    } else {
        QCOMPARE(QZYVInteraction::records().size(), 2);
        QVERIFY(QZYVInteraction::last().text.contains(failure));
    }
    // For blanks and for broken text the stack keeps its count. The function then returns, since
    // there is nothing to undo.
    if (pasted.isEmpty()) {
        QCOMPARE(e.doc().operationStack().count(), steps);
        QVERIFY(main->transformerNodes().isEmpty());
        return;
    }
    QCOMPARE(main->transformerNodes().size(), 1);
    QCOMPARE(main->transformerNodes().first()->name(), pasted);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Import Transformer from JSON"));
    e.doc().operationStack().undo();
    QVERIFY(main->transformerNodes().isEmpty());

    // Cancelled: nothing.
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Import Transformers from JSON"), QStringLiteral("Cancel"));
    import->trigger();
    QVERIFY(main->transformerNodes().isEmpty());
}

// Checks that the mode buttons and the canvas agree in both directions: a button sets the canvas
// mode, and a mode set on the canvas checks its button and clears the others.
void TestBuildCommands::dragModesFollowTheCanvas()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    QVERIFY(canvas);
    QAction* select = buildcmdRefreshed(e, QStringLiteral("ViewActionMode"));
    QAction* pan = buildcmdRefreshed(e, QStringLiteral("ViewPanMode"));
    QAction* zoomIn = buildcmdRefreshed(e, QStringLiteral("ViewZoomInMode"));
    QVERIFY(select && pan && zoomIn);
    QVERIFY(e.window()->toolBar()->actions().contains(pan));
    QVERIFY(select->isEnabled());
    // A new canvas starts in Select mode.
    QVERIFY(select->isChecked());
    QVERIFY(!pan->isChecked());

    pan->trigger();
    QCOMPARE(canvas->dragMode(), TLCanvas::Pan);
    QVERIFY(pan->isChecked());
    QVERIFY(!select->isChecked());
    // Switching Pan off goes back to Select.
    pan->trigger();
    // There is always a mode in force: a second trigger of Pan falls back to Select and not to no
    // mode at all.
    QCOMPARE(canvas->dragMode(), TLCanvas::Select);
    QVERIFY(select->isChecked());
    // Select cannot be switched off by itself.
    select->trigger();
    // Triggering a checkable action flips its check mark, so the command has to set it again
    // although the mode did not change.
    QCOMPARE(canvas->dragMode(), TLCanvas::Select);
    QVERIFY(select->isChecked());
    // A mode set on the canvas shows on the buttons.
    canvas->setDragMode(TLCanvas::ZoomIn);
    QVERIFY(zoomIn->isChecked());
    QVERIFY(!select->isChecked());
}

// Checks the link between the zoom control and the canvas. The canvas updates the control at once
// and silently, while the control reaches the canvas a little later through the event loop.
void TestBuildCommands::zoomControlFollowsTheCanvas()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    TLViewZoomLevelAction* zoom = e.window()->zoomLevelAction();
    QVERIFY(canvas && zoom);
    QCOMPARE(zoom->canvas(), canvas);
    TLZoomControl* control = zoom->zoomControl();
    QVERIFY(control->isEnabled());

    // The canvas's zoom shows in the control without coming back as a request.
    QSignalSpy requests(control, &TLZoomControl::valueChanged);
    canvas->setZoomLevel(150);
    QCOMPARE(control->value(), canvas->currentZoomLevel());
    QCOMPARE(requests.count(), 0);
    // A level chosen in the control reaches the canvas on the next pass of the event loop.
    control->setValue(200);
    // A direct comparison would be too early here, so this one repeats while events are processed.
    QTRY_COMPARE(canvas->currentZoomLevel(), 200);
    // The window's zoom keys step the control.
    QAction* zoomInKey = e.window()->findChild<QAction*>(QStringLiteral("ZoomControlIn"));
    QVERIFY(zoomInKey);
    zoomInKey->trigger();
    // One step up from 200 gives 225. The control has the new value at once, while the canvas is
    // again waited for.
    QCOMPARE(control->value(), 225);
    QTRY_COMPARE(canvas->currentZoomLevel(), 225);
    // Without a canvas the control is off.
    zoom->changeCanvas(nullptr);
    // After changeCanvas(nullptr) there is no zoom left to show or change.
    QVERIFY(!control->isEnabled());
}

// Follows the navigator from hidden to shown on the toolbar, then checks its list, the move to the
// next bookmark and the refresh after a rename.
void TestBuildCommands::bookmarkNavigatorGoesToTheBookmark()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    QVERIFY(canvas);
    TLViewBookmarkNavigatorAction* command = e.window()->bookmarkNavigatorAction();
    QVERIFY(command);
    QZYVBookmarkNavigator* navigator = command->navigator();
    QVERIFY(navigator);
    // Off the toolbar it is hidden and does not refresh.
    QVERIFY(!e.window()->bookmarkNavigatorVisible());
    // Added in the order Roads, Rivers, while the list below shows Rivers first; the entries are
    // thus ordered by name and not by creation.
    TLBookmarkNode* roads = main->addBookmark(QStringLiteral("Roads"), QRectF(0, 0, 300, 200));
    TLBookmarkNode* rivers = main->addBookmark(QStringLiteral("Rivers"), QRectF(2000, 2000, 300, 200));
    // Put on the toolbar (first, where the toolbar's width surely holds it), it shows and lists the bookmarks.
    e.window()->toolBar()->insertAction(e.window()->toolBar()->actions().value(0), command);
    // Lets the toolbar lay itself out and show the navigator before its visibility is asked.
    zyvtest::drainEvents();
    QVERIFY(e.window()->bookmarkNavigatorVisible());
    // Two bookmarks and one leading entry at index 0, which is why the bookmarks start at index 1.
    QCOMPARE(navigator->combo()->count(), 3);
    QCOMPARE(navigator->combo()->itemText(1), QStringLiteral("1: Rivers"));
    QCOMPARE(navigator->combo()->itemText(2), QStringLiteral("2: Roads"));

    // No bookmark has been chosen yet, so next goes to the first in the list, Rivers.
    navigator->onNext();
    const QList<TLObjProps*> selected = canvas->selectedObjects();
    QCOMPARE(selected.size(), 1);
    // The bookmark must become the canvas's sole selection as well as the navigator's current one.
    QCOMPARE(selected.first()->objectID(), rivers->id());
    QCOMPARE(navigator->currentBookmark(), rivers->id());
    // The window's refresh of its docks reads the bookmarks again.
    rivers->setName(QStringLiteral("Canals"));
    e.window()->refreshDockWidgets();
    // "Canals" also sorts before "Roads", so the renamed bookmark keeps number 1 and the text
    // alone changes.
    QCOMPARE(navigator->combo()->itemText(1), QStringLiteral("1: Canals"));
    Q_UNUSED(roads);
}

ZYV_TEST_MAIN(TestBuildCommands)
#include "tst_buildcommands.moc"
