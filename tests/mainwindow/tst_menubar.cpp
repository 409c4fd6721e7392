/*
 * Checks the editor's menu bar by turning menus into text and comparing the lines, and by
 * triggering single commands and looking at the result. Each test starts its own editor through
 * EditorFixture, puts the document in a known state (active tab, selection, modified flag,
 * contents) and then refreshes the commands. That refresh comes from a menu's aboutToShow signal,
 * from refreshedCommand, from updateActionStates or from the window's idle tick, and without one
 * of them an action may still show its earlier state. Dialogs and opened pages are recorded, so
 * those records are cleared before a command whose effects are counted.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "canvas/tlcanvas.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/recentfileaction.h"
#include "wsmodel/workspacesaver.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFileInfo>
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"

#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QMenuBar>

namespace {

// Standard keys differ between platforms, so expected lines ask Qt for them. A key the platform
// doesn't define gives an empty string, just as an action without a shortcut does in the dump.
QString portable(QKeySequence::StandardKey key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// One line per entry, refreshed as the menu refreshes before it opens: "id | text | keys | on/off"
// (hidden entries say so), "---" for a separator, "[title]" then the indented entries of a submenu.
void dumpMenu(QMenu* menu, const QString& indent, QStringList& lines)
{
    // The signal is sent without showing the menu, which runs the refresh connected to it. The
    // parent is refreshed before its entries are read, and each submenu again on its own, so
    // entries added by a refresh are seen too.
    Q_EMIT menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("---");
        } else if (QMenu* sub = action->menu()) {
            lines << indent + QLatin1Char('[') + sub->title() + QLatin1Char(']');
            dumpMenu(sub, indent + QStringLiteral("  "), lines);
        } else {
            // The four fields are always written, so an action without a key leaves an empty third
            // one: "FileClose | &Close |  | on". Tests can therefore split on " | " and find the
            // state in field 3.
            lines << indent
                    + QStringList{action->objectName(), action->text(),
                                  action->shortcut().toString(QKeySequence::PortableText),
                                  QLatin1String(action->isEnabled() ? "on" : "off")
                                      + QLatin1String(action->isVisible() ? "" : " hidden")}
                          .join(QStringLiteral(" | "));
        }
    }
}

QStringList dumpOf(QMenu* menu)
{
    QStringList lines;
    dumpMenu(menu, QString(), lines);
    return lines;
}

} // namespace

// Expected lists hold whole lines, so a changed text, key, order or enabled state makes a test
// fail and has to be updated here as well.
class TestMenuBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topLevelEntriesInOrder();
    void fileMenuOnACanvasTab();
    void fileMenuOnTheStartPage();
    void transformersSubmenu();
    void viewAndOrganizeMenus();
    void shortcutSetFollowsStateWithoutTheMenu();
    void editMenuKeepsItsSeparators();
    void reducedMenusForEditingATool();
    void openRecentFollowsTheList();
    void recentEntryOpensItsWorkspace();
    void idleTickRefreshesCommands();
    void helpMenuEntries();
    void deployAndUtilitiesMenus_data();
    void deployAndUtilitiesMenus();
    void serverCommandsSayThereIsNoServer_data();
    void serverCommandsSayThereIsNoServer();
    void helpCommandsOpenTheirPages_data();
    void helpCommandsOpenTheirPages();
};

void TestMenuBar::topLevelEntriesInOrder()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // An entry with a menu is listed by its title, a plain action by its object name. That is why
    // FileExit stands last in the list without an ampersand.
    QStringList titles;
    for (QAction* action : e.window()->menuBar()->actions())
        titles << (action->menu() ? action->menu()->title() : action->objectName());
    QCOMPARE(titles,
             (QStringList{"&File", "&Edit", "&View", "&Build", "&Run", "&Organize", "&Deploy", "&Utilities", "&Help",
                          "FileExit"}));
    QAction* exit = e.command(QStringLiteral("FileExit"));
    QCOMPARE(exit->text(), QStringLiteral("E&xit ZYV Trellan"));
    QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // The role matters on macOS, where Qt moves the action into the application menu by it.
    QCOMPARE(exit->menuRole(), QAction::QuitRole);
    QVERIFY(e.window()->editMenu()->actions().isEmpty() || !e.window()->editMenu()->separatorsCollapsible());
}

void TestMenuBar::fileMenuOnACanvasTab()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // The document's tab has to be in front, because the document commands are off on the start
    // page.
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QVERIFY(!e.window()->superView()->isStartPageActive());

    // An unchanged workspace without readers: nothing to save, nothing to export.
    // Export As Custom Transformer waits for a custom transformer's tab.
    const QStringList clean{
        "FileNew | &New | " + portable(QKeySequence::New) + " | on",
        "FileOpen | &Open... | " + portable(QKeySequence::Open) + " | on",
        "[Open &Recent]",
        "FileClose | &Close |  | on",
        "---",
        "FileCompare | Compar&e Files... | Ctrl+Alt+C | on",
        "---",
        "FileSave | &Save | " + portable(QKeySequence::Save) + " | off",
        "FileSaveAs | Save &As... | " + portable(QKeySequence::SaveAs) + " | on",
        "FileSaveAsTemplate | Save as Te&mplate... |  | on",
        "---",
        "FileExportCustomTransformer | Export As Custom &Transformer... |  | off",
        "FileExportCustomFormat | Export As C&ustom Format... |  | off",
        "---",
        "FilePrintPreview | &Print... | " + portable(QKeySequence::Print) + " | on",
        "---",
    };
    // Send To is in the menu for a caller that shows it, and is never shown (it would mail the file, its
    // path and its passwords).
    QStringList shown = dumpOf(e.window()->fileMenu());
    // The menu ends with Send To and a separator, so Send To is the last line but one. Once it is
    // taken out, the rest must equal the list above line for line.
    const QString sendTo = shown.takeAt(shown.size() - 2);
    QVERIFY2(sendTo.startsWith(QLatin1String("FileSendTo | Sen&d To... |  | ")) && sendTo.endsWith(QLatin1String(" hidden")),
             qPrintable(sendTo));
    QCOMPARE(shown.join(QLatin1Char('\n')), clean.join(QLatin1Char('\n')));

    // A change makes Save available; Export As Custom Format wants a reader.
    e.doc().mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Changed"));
    // Save follows the modified flag of the operation stack, which is set here directly.
    e.doc().operationStack().setModified(true);
    const QStringList changed = dumpOf(e.window()->fileMenu());
    // Positions 7 and 12 are those of the list above. They hold as long as Open Recent is empty,
    // since its entries would push the later lines down.
    QCOMPARE(changed.at(7), "FileSave | &Save | " + portable(QKeySequence::Save) + " | on");
    QCOMPARE(changed.at(12), QStringLiteral("FileExportCustomFormat | Export As C&ustom Format... |  | off"));

    QAction* save = e.command(QStringLiteral("FileSave"));
    // The tooltip is built from the menu text without its ampersand, followed by the key in
    // brackets.
    QCOMPARE(save->toolTip(), "Save (" + portable(QKeySequence::Save) + ")");
    QCOMPARE(save->statusTip(), QStringLiteral("Save the active workspace"));
}

void TestMenuBar::fileMenuOnTheStartPage()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // The workspace is marked as modified so that Save being off can only come from the start
    // page, not from there being nothing to save.
    e.doc().operationStack().setModified(true);
    e.window()->superView()->showStartTab(true);
    QVERIFY(e.window()->superView()->isStartPageActive());
    const QStringList lines = dumpOf(e.window()->fileMenu());
    // Document commands wait for a document tab (Save, Save As, Save as Template, Export As Custom
    // Format, Print); New, Open and Close do not.
    QStringList states;
    // Keeps the id and the state: "FilePrintPreview | &Print... | Ctrl+P | off" becomes
    // "FilePrintPreview off". Separators and submenu titles contain no " | " and drop out.
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral(" | ")))
            states << line.section(QStringLiteral(" | "), 0, 0) + QLatin1Char(' ') + line.section(QStringLiteral(" | "), 3);
    }
    QCOMPARE(states.join(QLatin1Char('\n')),
             QStringList({"FileNew on", "FileOpen on", "FileClose on", "FileCompare on", "FileSave off", "FileSaveAs off",
                          "FileSaveAsTemplate off", "FileExportCustomTransformer off", "FileExportCustomFormat off",
                          "FilePrintPreview off", "FileSendTo off hidden"})
                 .join(QLatin1Char('\n')));
}

// Reads the start of the Build menu, with its Readers, Writers and Transformers submenus, on an
// empty workspace. Commands that need an existing reader, writer or transformer are off there,
// while those that add one are on.
void TestMenuBar::transformersSubmenu()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    // The custom-transformer entries are hidden on the main workspace's canvas; the custom-transformer
    // loop is offered only while data-processing loops are off.
    QStringList expected{
        "FileGenerate | &Generate Workspace... | Ctrl+Shift+N | on",
        "---",
        "[R&eaders]",
        "  ReadersAddReader | &Add Reader... | Ctrl+Alt+R | on",
        "  ---",
        "  ImportFeatureTypes | &Import Feature Types... |  | off",
        "  UpdateFeatureTypes | &Update Feature Types... |  | off",
        "  ReadersEnableDisableFeatureTypes | &Enable/Disable Feature Types... |  | off",
        "  ReadersRemoveFeatureTypes | &Delete Feature Types... |  | off",
        "  ReadersRemoveReader | De&lete Readers... |  | off",
        "  ---",
        "  ReadersAddReaderAsResource | Add Reader as Re&source... |  | on",
        "[&Writers]",
        "  WritersAddWriter | &Add Writer... | Ctrl+Alt+W | on",
        "  ---",
        "  WritersAddFeatureType | Add Writer &Feature Type... |  | off",
        "  ImportFeatureTypes | &Import Feature Types... |  | off",
        "  UpdateFeatureTypes | &Update Feature Types... |  | off",
        "  WritersEnableDisableFeatureTypes | &Enable/Disable Feature Types... |  | off",
        "  WritersRemoveFeatureTypes | &Delete Feature Types... |  | off",
        "  WritersRemoveWriter | De&lete Writers... |  | off",
        "  ---",
        "  WritersMoveFeatureTypes | &Move Feature Types... |  | off",
        "[Tr&ansformers]",
        "  TransformersAddTransformer | Add &Transformer... | / | on",
        "  ---",
        "  BatchUpgradeWorkspaceTransformerAction | Upgrade All Transformers in Workspace... |  | off hidden",
        "  ---",
        "  TransformersRemoveTransformers | &Remove Transformers... |  | off",
        "  TransformersEnableDisableTransformers | &Enable/Disable Transformers... |  | off",
        "  ---",
        "  InsertTransformerInput | Insert Transformer &Input |  | off hidden",
        "  InsertTransformerOutput | Insert Transformer &Output |  | off hidden",
        "  ---",
        "  CreateCustomTransformerAction | Create Cu&stom Transformer... | Ctrl+T | on",
        "  EmbedAllTransformerAction | Em&bed All Transformers |  | off",
        "---",
        "ManageUserParameter | &Manage User Parameters |  | on",
        "---",
    };
    // Index 32 lies between Insert Transformer Input (31) and Insert Transformer Output. The index
    // has to be adjusted when a line is added to the list before it.
    if (!ui::core::SettingsManager::dataProcessingLoopsEnabled())
        expected.insert(32, "  InsertTransformerLoop | Insert Transformer &Loop... |  | off hidden");
    // Compares just as many lines as are expected, so whatever the menu holds further down is not
    // checked here.
    QCOMPARE(dumpOf(e.window()->buildMenu()).mid(0, expected.size()).join(QLatin1Char('\n')),
             expected.join(QLatin1Char('\n')));

    // The commands over the document's transformers want one.
    e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Check"));
    const QStringList withOne = dumpOf(e.window()->buildMenu());
    QCOMPARE(withOne.at(28), QStringLiteral("  TransformersRemoveTransformers | &Remove Transformers... |  | on"));
    QCOMPARE(withOne.at(29),
             QStringLiteral("  TransformersEnableDisableTransformers | &Enable/Disable Transformers... |  | on"));
}

void TestMenuBar::viewAndOrganizeMenus()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    // The dock toggles sit between the first two separators of Window Layout (checked elsewhere); the
    // saved layouts come last, before their save and delete submenus.
    QStringList view = dumpOf(e.window()->viewMenu());
    // Finding the line also checks its text and state: if either differs, indexOf returns -1 and
    // the next check fails. Searching avoids relying on how many dock toggles come before it.
    const qsizetype statusBar = view.indexOf(QStringLiteral("  ViewWindowsStatusBar | Status &Bar |  | on"));
    QVERIFY(statusBar > 0);
    QCOMPARE(view.first(), QStringLiteral("[&Window Layout]"));
    QCOMPARE(view.at(1), QStringLiteral("  ResetWindows | &Reset Windows |  | on"));
    QCOMPARE(view.at(2), QStringLiteral("  ---"));
    QCOMPARE(view.at(statusBar - 1), QStringLiteral("  ---"));
    const QStringList expectedRest{
        "  ViewWindowsStatusBar | Status &Bar |  | on",
        "  ViewToolbar | &Toolbar |  | on",
        "  ---",
        "  [&Save Layout]",
        "    SaveNewLayout | &New Layout... |  | on",
        "  [&Delete Layout]",
        "---",
        "ShowInputPortsAction | Sh&ow Transformer Input Ports |  | off hidden",
        "---",
        "GridGuides | &Grid and Guides... |  | on",
        "---",
        "ViewZoomExtents | &Zoom to Full Extent |  | on",
        "---",
        "ViewMaximizeCanvas | Ma&ximize Canvas | Shift+F11 | on",
        "ViewFullScreen | &Full Screen | " + portable(QKeySequence::FullScreen) + " | on",
    };
    // mid() without a length runs to the end, so no entry may follow Full Screen either.
    QCOMPARE(view.mid(statusBar).join(QLatin1Char('\n')), expectedRest.join(QLatin1Char('\n')));

    // Nothing is selected, so the commands that reorder, align, size or spread objects are off,
    // while those for the whole canvas stay on.
    const QStringList organize{
        "[&Attributes]",
        "  ExpandNode | &Expand All |  | on",
        "  CollapseNode | &Collapse All |  | on",
        "[&Bookmarks]",
        "  ExpandBookmark | &Expand All |  | on",
        "  CollapseBookmark | &Collapse All |  | on",
        "[A&nnotations]",
        "  ViewAnnotations | View Attached A&nnotations |  | on",
        "  ViewSummaryAnnotations | View &Summary Annotations |  | on",
        "---",
        "EditSendToFront | &Bring to Front |  | off",
        "EditSendToBack | &Send to Back |  | off",
        "[Ali&gn]",
        "  ToolsAlignLeft | &Left |  | off",
        "  ToolsAlignCentersVertically | &Middle |  | off",
        "  ToolsAlignRight | &Right |  | off",
        "  ToolsAlignTop | &Top |  | off",
        "  ToolsAlignCentersHorizontally | &Center |  | off",
        "  ToolsAlignBottom | &Bottom |  | off",
        "[Si&ze]",
        "  ToolsSizeToText | &Text Width |  | off",
        "  ToolsSizeFixed | &Minimum Width |  | off",
        "[S&pread]",
        "  ToolsSpreadHorizontally | &Horizontal |  | off",
        "  ToolsSpreadVertically | &Vertical |  | off",
        "---",
        "ToolsAutolayout | Auto-&Organize |  | on",
    };
    QCOMPARE(dumpOf(e.window()->organizeMenu()).join(QLatin1Char('\n')), organize.join(QLatin1Char('\n')));
}

// A key press opens no menu, so commands with shortcuts must be kept up to date some other way.
// The test pins down which commands belong to that set and that updateActionStates alone refreshes
// them.
void TestMenuBar::shortcutSetFollowsStateWithoutTheMenu()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QStringList ids;
    for (QZYVAction* command : e.window()->shortcutActions())
        ids << command->objectName();
    // Sorting makes the comparison independent of the order in which the window registers its
    // commands.
    ids.sort();
    // Save As has a key only where the platform gives it one.
    const bool saveAsKey = !QKeySequence(QKeySequence::SaveAs).isEmpty();
    // The two lists differ in FileSaveAs alone. A command that gains or loses a shortcut has to be
    // changed in both.
    QCOMPARE(ids.join(QLatin1Char(' ')),
             QLatin1String(saveAsKey ? "CreateCustomTransformerAction EditNodeCopy EditNodeCut EditNodeDelete EditPaste "
                                       "EditRedo EditSelectAll EditUndo "
                                       "FileCompare FileExit FileGenerate FileNew FileOpen FilePrintPreview FilePromptAndRun FileRerun FileRun "
                                       "FileRunBetween FileRunFrom FileRunThis FileRunTo FileSave FileSaveAs "
                                       "InspectionRunTranslationWithInspection InspectionRunWithFullInspection ReadersAddReader ReloadResources ReloadTransformers "
                                       "TransformersAddTransformer ViewFullScreen ViewMaximizeCanvas WritersAddWriter"
                                     : "CreateCustomTransformerAction EditNodeCopy EditNodeCut EditNodeDelete EditPaste "
                                       "EditRedo EditSelectAll EditUndo "
                                       "FileCompare FileExit FileGenerate FileNew FileOpen FilePrintPreview FilePromptAndRun FileRerun FileRun "
                                       "FileRunBetween FileRunFrom FileRunThis FileRunTo FileSave "
                                       "InspectionRunTranslationWithInspection InspectionRunWithFullInspection ReadersAddReader ReloadResources ReloadTransformers "
                                       "TransformersAddTransformer ViewFullScreen ViewMaximizeCanvas WritersAddWriter"));

    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QAction* save = e.command(QStringLiteral("FileSave"));
    // The first refresh shows Save off for the unmodified document, so the later check sees a real
    // change of state.
    e.window()->updateActionStates();
    QVERIFY(!save->isEnabled());
    e.doc().operationStack().setModified(true);
    e.window()->updateActionStates();
    QVERIFY(save->isEnabled());
}

void TestMenuBar::editMenuKeepsItsSeparators()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // By default a QMenu hides separators that lead, trail or follow one another. Switched off,
    // each separator stays visible whatever is hidden around it.
    QVERIFY(!e.window()->editMenu()->separatorsCollapsible());
    // No history yet, nothing selected: nothing to undo, redo, cut, copy or delete.
    const QStringList lines = dumpOf(e.window()->editMenu());
    // Entries come in three forms. A full line is compared whole, a bare id such as "EditPaste"
    // checks just the id and its position, and "EditNodeDelete | off" checks id and state but
    // neither text nor key.
    const QStringList expected{
        "EditUndo | &Undo | " + portable(QKeySequence::Undo) + " | off",
        "EditRedo | &Redo | " + portable(QKeySequence::Redo) + " | off",
        "menu_undo view | Show Edit &History |  | on",
        "---",
        "EditNodeCut | Cu&t | " + portable(QKeySequence::Cut) + " | off",
        "EditNodeCopy",
        "EditPaste",
        "EditNodeDelete | off",
        "---",
        "EditSelectAll | Select &All | " + portable(QKeySequence::SelectAll) + " | on",
    };
    // The sizes are compared first, because the loop uses one index for both lists.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& want = expected.at(i);
        // Has to come before the general test for " | ": this entry contains that mark too and
        // would otherwise be compared as a full line.
        if (want == QLatin1String("EditNodeDelete | off"))
            QCOMPARE(lines.at(i).section(QStringLiteral(" | "), 0, 0) + " | " + lines.at(i).section(QStringLiteral(" | "), 3),
                     want);
        else if (want.contains(QStringLiteral(" | ")) || want == QLatin1String("---"))
            QCOMPARE(lines.at(i), want);
        else
            QCOMPARE(lines.at(i).section(QStringLiteral(" | "), 0, 0), want);
    }

    // With a selection, the same entries follow it.
    TLTransformerNode* node =
        e.doc().mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Picked"));
    // Events from adding the node are handled before the canvas is asked to select it.
    zyvtest::drainEvents();
    e.window()->superView()->currentCanvas()->selectObject(node->id());
    const QStringList selected = dumpOf(e.window()->editMenu());
    QCOMPARE(selected.at(4).section(QStringLiteral(" | "), 3), QStringLiteral("on"));
    QCOMPARE(selected.at(7).section(QStringLiteral(" | "), 3), QStringLiteral("on"));
}

// Started with this argument, the editor edits a tool instead of a workspace of its own, and the
// commands for opening or saving elsewhere are gone from the File menu.
void TestMenuBar::reducedMenusForEditingATool()
{
    EditorFixture e({QStringLiteral("-EDITING-ETL-TOOL")});
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QStringList ids;
    // Field 0 is the id. A separator has no " | ", so section() returns it whole and "---" still
    // shows up in the result.
    for (const QString& line : dumpOf(e.window()->fileMenu()))
        ids << line.section(QStringLiteral(" | "), 0, 0);
    // No New, Open, Open Recent, Close, Save As, Save as Template or Send To; Save stays. Compare Files
    // stands first, hidden, as do Generate Workspace and Examples.
    QCOMPARE(ids.join(QLatin1Char(' ')),
             QStringLiteral("FileCompare --- FileSave --- FileExportCustomTransformer FileExportCustomFormat --- "
                            "FilePrintPreview ---"));
    // These commands still exist and can be looked up, so it is their visibility after a refresh
    // that is checked.
    for (const QString& id : {QStringLiteral("FileCompare"), QStringLiteral("FileGenerate"), QStringLiteral("FileTemplate")})
        QVERIFY2(!refreshedCommand(e, id)->isVisible(), qPrintable(id));
    // Without an Open Recent menu there is nowhere to put entries, so updating the list must do
    // nothing, even with a file in it.
    QVERIFY(!e.window()->openRecentMenu());
    e.app->recentFileManager()->addRecentFile(QDir::temp().filePath(QStringLiteral("anything.zqw")));
    e.window()->updateRecentFileList();
    QVERIFY(e.window()->recentFileActions().isEmpty());
}

void TestMenuBar::openRecentFollowsTheList()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVRecentFileManager* recent = e.app->recentFileManager();
    // The manager may already hold files from before, and the counts below need an empty list.
    recent->clear();
    QStringList paths;
    // Prepending puts "recent 8" first and "recent 1" last, the order in which the menu should
    // show them.
    for (int i = 1; i <= 8; ++i)
        paths.prepend(QDir::temp().filePath(QStringLiteral("recent %1.zqw").arg(i)));
    // Added from the back, oldest first: the file added last comes out on top, so the menu's first
    // entry matches paths.first().
    for (auto it = paths.crbegin(); it != paths.crend(); ++it)
        recent->addRecentFile(*it);
    QCOMPARE(recent->numRecentMenuItems(), 8);

    Q_EMIT e.window()->fileMenu()->aboutToShow();
    QCOMPARE(e.window()->recentFileActions().size(), 8);
    QCOMPARE(e.window()->openRecentMenu()->actions().size(), 8);
    // The ampersand before the digit makes it the entry's mnemonic. The path is shown absolute and
    // with the platform's separators.
    QCOMPARE(e.window()->recentFileActions().first()->text(),
             "&1 " + QDir::toNativeSeparators(QFileInfo(paths.first()).absoluteFilePath()));
    // For the tenth entry the 0 becomes the mnemonic, and from the eleventh on there is none. An
    // ampersand in the path is doubled so that Qt shows it instead of taking it for another
    // mnemonic.
    QCOMPARE(RecentFileAction::displayText(10, QStringLiteral("/a&b.zqw")), QStringLiteral("1&0 /a&&b.zqw"));
    QCOMPARE(RecentFileAction::displayText(11, QStringLiteral("/c.zqw")), QStringLiteral("11 /c.zqw"));

    // Shortened to three: the last five entries go the next time the menu opens.
    for (int i = 3; i < 8; ++i)
        recent->removeRecentFile(paths.at(i));
    // Removing files from the manager leaves the actions alone. They follow at the next
    // aboutToShow, so the old count of 8 is right at this point.
    QCOMPARE(e.window()->recentFileActions().size(), 8);
    Q_EMIT e.window()->fileMenu()->aboutToShow();
    QCOMPARE(e.window()->recentFileActions().size(), 3);
    QCOMPARE(e.window()->openRecentMenu()->actions().size(), 3);
    QCOMPARE(e.window()->recentFileActions().at(2)->path(), QFileInfo(paths.at(2)).absoluteFilePath());
}

void TestMenuBar::recentEntryOpensItsWorkspace()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("remembered.zqw"));
    {
        // The block ends the second document's life before the editor opens the file, so what is
        // found later must have come from disk.
        TLSuperDoc other;
        other.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Remembered"));
        WorkspaceSaver saver(&other, path, true);
        QVERIFY(saver.save(true));
    }
    // With the list emptied first, the saved file is the single entry, and first() is sure to be
    // it.
    e.app->recentFileManager()->clear();
    e.app->recentFileManager()->addRecentFile(path);
    Q_EMIT e.window()->fileMenu()->aboutToShow();
    QCOMPARE(e.window()->recentFileActions().size(), 1);
    e.window()->recentFileActions().first()->trigger();
    // The document is asked for again after the trigger instead of through a reference kept from
    // before, since opening a file may replace it.
    QCOMPARE(e.doc().pathName(), path);
    QCOMPARE(e.doc().mainDocument()->transformerNodes().size(), 1);
    QCOMPARE(e.doc().mainDocument()->transformerNodes().first()->name(), QStringLiteral("Remembered"));
}

// Covers the refresh that nobody requests: with the window shown and the event loop running, a
// change of state must reach the command by itself.
void TestMenuBar::idleTickRefreshesCommands()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->show();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QAction* save = e.command(QStringLiteral("FileSave"));
    // QTRY_VERIFY keeps the event loop running until the condition holds or its time is up, which
    // lets the tick happen. Waiting for "off" first makes the later "on" a real change.
    QTRY_VERIFY(!save->isEnabled());
    // No menu opens and nobody asks: the idle tick brings Save up to date.
    e.doc().operationStack().setModified(true);
    QTRY_VERIFY(save->isEnabled());
}

void TestMenuBar::helpMenuEntries()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // The help pages of the widget library carry no identifier; the update check is offered while its
    // setting is on (the default).
    const QStringList help{
        "---",
        "FileTemplate | &Examples |  | on",
        "---",
        " | &Help |  | on",
        " | Ke&yboard Shortcuts | Ctrl+/ | on",
        "---",
        " | &Knowledge Base |  | on",
        "HelpTrainingResources | ZYV &Academy... |  | on",
        "HelpContactVornixSupport | ZYV &Support Center |  | on",
        "HelpCheckForUpdates | Check for &Updates... |  | on",
        "HelpAboutZYVTrellan | About &Dravel |  | on",
    };
    QStringList lines = dumpOf(e.window()->helpMenu());
    QCOMPARE(lines.join(QLatin1Char('\n')), help.join(QLatin1Char('\n')));
    QAction* keys = nullptr;
    // This action has no id to look it up by, so it is found by its text, ampersand included.
    for (QAction* action : e.window()->helpMenu()->actions())
        if (action->text() == QLatin1String("Ke&yboard Shortcuts"))
            keys = action;
    QVERIFY(keys);
    // The dump shows just the primary shortcut, so the second one, "?", needs a check of its own.
    QCOMPARE(keys->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+/")), QKeySequence(QStringLiteral("?"))}));
    // The roles tell Qt on macOS to place these entries in the application menu.
    QCOMPARE(e.command(QStringLiteral("HelpAboutZYVTrellan"))->menuRole(), QAction::AboutRole);
    QCOMPARE(e.command(QStringLiteral("HelpCheckForUpdates"))->menuRole(), QAction::ApplicationSpecificRole);

    // The about box names the program and waits for its Ok.
    QZYVInteraction::clear();
    // Queued before the trigger, because the about box waits for an answer before it returns.
    QZYVInteraction::pushAnswer(QStringLiteral("About"), QStringLiteral("Ok"));
    e.command(QStringLiteral("HelpAboutZYVTrellan"))->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // Exactly one record, thanks to the clear above: the about box opened once and nothing else
    // did.
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QZYVInteraction::last().text.contains(QGuiApplication::applicationDisplayName()));
}

void TestMenuBar::deployAndUtilitiesMenus_data()
{
    // The arguments go to the editor at its start, so both menu variants are tested by the same
    // function.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("deploy");
    QTest::newRow("full menus") << QStringList()
                                << QStringList{"FileServerPublish | Publish to &ZYV Corvix... |  | off",
                                               "FileServerRepublish | Republ&ish to ZYV Corvix |  | off",
                                               "---",
                                               "FileServerDownload | Do&wnload from ZYV Corvix... |  | on",
                                               "FileDVDownload | &Download from ZYV Corvix Data Virtualization... |  | on",
                                               "---"};
    // A tool can be published but not downloaded into, so the download commands and both
    // separators are absent.
    QTest::newRow("editing a tool") << QStringList{"-EDITING-ETL-TOOL"}
                                    << QStringList{"FileServerPublish | Publish to &ZYV Corvix... |  | off",
                                                   "FileServerRepublish | Republ&ish to ZYV Corvix |  | off"};
}

void TestMenuBar::deployAndUtilitiesMenus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, deploy);
    EditorFixture e(arguments);
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // An empty workspace has nothing to publish and was never published.
    QCOMPARE(dumpOf(e.window()->deployMenu()).join(QLatin1Char('\n')), deploy.join(QLatin1Char('\n')));
    // One transformer is enough to make publishing available. The menu is dumped again afterwards,
    // which refreshes it.
    e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Publishable"));
    QCOMPARE(dumpOf(e.window()->deployMenu()).first(), QStringLiteral("FileServerPublish | Publish to &ZYV Corvix... |  | on"));

    const QStringList utilities = dumpOf(e.window()->utilitiesMenu());
    // Only the first entry is checked; the rest of the Utilities menu is left open.
    QCOMPARE(utilities.first(), QStringLiteral("ToolsZYVOptions | ZYV &Options... |  | on"));
    QCOMPARE(e.command(QStringLiteral("ToolsZYVOptions"))->menuRole(), QAction::PreferencesRole);
}

void TestMenuBar::serverCommandsSayThereIsNoServer_data()
{
    // The text serves twice: it picks the dialog to answer and must then be found in the recorded
    // message.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("publish") << "FileServerPublish" << "could not be published";
    QTest::newRow("download") << "FileServerDownload" << "Nothing could be downloaded";
    QTest::newRow("data virtualization") << "FileDVDownload" << "Nothing could be downloaded";
    // The developer commands that would act on the server say the same.
    QTest::newRow("stats session") << "ToolsStatsSession" << "Stats Session: there is no server connection";
    QTest::newRow("delete repositories") << "ToolsDeleteRepositories" << "There is no connection to a ZYV Corvix server";
    QTest::newRow("delete database types") << "ToolsDeleteDatabaseTypes" << "There is no connection to a ZYV Corvix server";
}

// Without a server connection each command must report one error and stop there, with no further
// dialog.
void TestMenuBar::serverCommandsSayThereIsNoServer()
{
    QFETCH(QString, id);
    QFETCH(QString, text);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // Publishing is off in an empty workspace, so the document gets a transformer before the
    // command is triggered.
    e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Publishable"));
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(text, QStringLiteral("Ok"));
    // The command is refreshed first, since its state may date from before the transformer was
    // added.
    refreshedCommand(e, id)->trigger();
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
    QVERIFY(QZYVInteraction::last().text.contains(text));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

// Each row pairs a command with the path of the page it opens. The host is not part of the check,
// but the scheme is.
void TestMenuBar::helpCommandsOpenTheirPages_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("page");
    QTest::newRow("training") << "HelpTrainingResources" << "/training";
    QTest::newRow("support") << "HelpContactVornixSupport" << "/support";
    QTest::newRow("updates") << "HelpCheckForUpdates" << "/downloads";
}

void TestMenuBar::helpCommandsOpenTheirPages()
{
    QFETCH(QString, id);
    QFETCH(QString, page);
    EditorFixture e;
    QVERIFY(e.ok);
    // Opened addresses are recorded in one shared list, so it is emptied to make the count of one
    // belong to this command.
    QZYVClearOpenedUrls();
    QZYVInteraction::clear();
    e.command(id)->trigger();
    QCOMPARE(QZYVOpenedUrls().size(), 1);
    QCOMPARE(QZYVOpenedUrls().first().scheme(), QStringLiteral("https"));
    QCOMPARE(QZYVOpenedUrls().first().path(), page);
    // The page opens directly, with no question or message in between.
    QVERIFY(QZYVInteraction::records().isEmpty());
}

ZYV_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
