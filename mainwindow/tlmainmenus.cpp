/*
 * Fills the main window's menu bar and tool bar from flat lists of rows. A row holds a function
 * that makes its action, and the function runs when fill or buildToolBar reaches the row, so it
 * can use window members that earlier rows have set. Menus and actions needed later are stored in
 * members of the window. buildMenuBar has to run before buildToolBar, because the tool rows read
 * the menus' pointers and titles. The account and assistant signals are connected on the way, as
 * one step among the tool rows.
 */
#include "mainwindow/tlmainmenus.h"

#include "actions/addtransformeraction.h"
#include "actions/batchupgradeworkspacetransformeraction.h"
#include "actions/changezorderaction.h"
#include "actions/copyaction.h"
#include "actions/createcustomtransformeraction.h"
#include "actions/cutaction.h"
#include "actions/deleteaction.h"
#include "actions/manageuserparametersaction.h"
#include "actions/pasteaction.h"
#include "actions/tlenabledisablefeaturetypesaction.h"
#include "actions/tlimportfeaturetypesaction.h"
#include "actions/tllayoutalignaction.h"
#include "actions/tllayoutsizeaction.h"
#include "actions/tllayoutspreadaction.h"
#include "actions/tlreadersaddreaderaction.h"
#include "actions/tlreadersaddreaderasresourceaction.h"
#include "actions/tlremovedatasetaction.h"
#include "actions/tlremovefeaturetypesaction.h"
#include "actions/tlwritersaddfeaturetypeaction.h"
#include "actions/tlwritersaddwriteraction.h"
#include "actions/tlwritersmovefeaturetypesaction.h"
#include "actions/updatefeaturetypesaction.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "commands/embedalltransformeraction.h"
#include "commands/testenv_tltoolsdeletedatabaseconnectionsaction.h"
#include "commands/testenv_tltoolsdeletedatabasetypesaction.h"
#include "commands/testenv_tltoolsdeletedeploymentparametersaction.h"
#include "commands/testenv_tltoolsdeleterepositoriesaction.h"
#include "commands/testenv_tltoolsdeleterepositoryitemsaction.h"
#include "commands/testenv_tltoolsdeletewebconnectionsaction.h"
#include "commands/testenv_tltoolsdeletewebservicesaction.h"
#include "commands/testenv_tltoolsdummyauthaichataction.h"
#include "commands/testenv_tltoolsdumpgraphviztoggleaction.h"
#include "commands/testenv_tltoolsdumpworkspaceinjsonaction.h"
#include "commands/testenv_tltoolsexpresslinkloadingaction.h"
#include "commands/testenv_tltoolsloadworkspacefromjsonaction.h"
#include "commands/testenv_tltoolsserveraction.h"
#include "commands/testenv_tltoolsswitchorgpermissionsaction.h"
#include "commands/tlchangedragmodeaction.h"
#include "commands/tlcommandcontext.h"
#include "commands/tleditredoaction.h"
#include "commands/tleditselectallaction.h"
#include "commands/tleditundoaction.h"
#include "commands/tlfilecloseaction.h"
#include "commands/tlfiledatavirtualizationaction.h"
#include "commands/tlfileexitaction.h"
#include "commands/tlfileexportcustomformataction.h"
#include "commands/tlfileexportcustomtransformeraction.h"
#include "commands/tlfilegenerateaction.h"
#include "commands/tlfilenewaction.h"
#include "commands/tlfileopenaction.h"
#include "commands/tlfileprintaction.h"
#include "commands/tlfilesaveaction.h"
#include "commands/tlfilesaveasaction.h"
#include "commands/tlfilesaveastemplateaction.h"
#include "commands/tlfilesendtoaction.h"
#include "commands/tlfileserverdownloadaction.h"
#include "commands/tlfileserverpublishaction.h"
#include "commands/tlfileserverrepublishaction.h"
#include "commands/tlfiletemplateaction.h"
#include "commands/tlhelpaboutzyvtrellanaction.h"
#include "commands/tlhelpcheckforupdatesaction.h"
#include "commands/tlhelpcontactvornixsupportaction.h"
#include "commands/tlhelpkeyboardshortcutsaction.h"
#include "commands/tlhelptrainingresourcesaction.h"
#include "commands/tlinsertbookmarkaction.h"
#include "commands/tlinsertloopaction.h"
#include "commands/tlinserttransformerinputaction.h"
#include "commands/tlinserttransformerloopaction.h"
#include "commands/tlinserttransformeroutputaction.h"
#include "commands/tlresetwindowsaction.h"
#include "commands/tlshowinputportsaction.h"
#include "commands/tltoolsautolayoutaction.h"
#include "commands/tltoolsbrowsecoordinatesystemsaction.h"
#include "commands/tltoolsbrowsereadersandwritersaction.h"
#include "commands/tltoolsbrowsetransformationsaction.h"
#include "commands/tltoolscompareaction.h"
#include "commands/tltoolsdragandinserttransformeraction.h"
#include "commands/tltoolsexportworkspaceasjsonaction.h"
#include "commands/tltoolsexportworkspacejsonschemaaction.h"
#include "commands/tltoolsimporttransformersfromjsonaction.h"
#include "commands/tltoolslaunchinspaction.h"
#include "commands/tltoolsopencachefolderaction.h"
#include "commands/tltoolspurgetemporaryfilesaction.h"
#include "commands/tltoolsrefreshaction.h"
#include "commands/tltoolsrefreshresourcesaction.h"
#include "commands/tltoolszyvoptionsaction.h"
#include "commands/tltransformersenabledisabletransformersaction.h"
#include "commands/tltransformersremovetransformersaction.h"
#include "commands/tlviewannotationsaction.h"
#include "commands/tlviewbookmarknavigatoraction.h"
#include "commands/tlviewexpandcollapseallaction.h"
#include "commands/tlviewfullscreenaction.h"
#include "commands/tlviewgridguidesaction.h"
#include "commands/tlviewmaximizecanvasaction.h"
#include "commands/tlviewshowaichataction.h"
#include "commands/tlviewsummaryannotationsaction.h"
#include "commands/tlviewtoolbaraction.h"
#include "commands/tlviewwindowsstatusbaraction.h"
#include "commands/tlviewzoomextentsaction.h"
#include "commands/tlviewzoomlevelaction.h"
#include "document/documentcontroller.h"
#include "editors/tlnodedetailsdlg.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tltoolbarmanager.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/zyvaccountmanager.h"
#include "run/qzyvbreakpointinsp.h"
#include "run/tlvisualizermanager.h"
#include "toolkit/tempfiles.h"
#include "toolkit/zyvhome.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "uicore/textutil.h"
#include "uicore/version.h"
#include "widgets/qzyvaccounttoolbutton.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvgotozyvpediaaction.h"
#include "widgets/qzyvhelpaction.h"
#include "widgets/qzyvlayoutactionholder.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvtoolbar.h"
#include "widgets/testenv_qzyvtoolsclearsettingsaction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsuperdoc.h"
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <utility>

#include <functional>

using Row = TLMainMenus::Row;

// The maker is stored, not called; fill calls it on reaching the row. With shown false the action
// is not created at all, rather than created and hidden. A maker may return null, and the row then
// adds nothing.
TLMainMenus::Row TLMainMenus::command(std::function<QAction*()> make, bool shown)
{
    Row row;
    row.kind = Row::Command;
    row.make = std::move(make);
    row.shown = shown;
    return row;
}

// If kept is given, fill writes the separator's action there, which gives a fixed point for
// inserting entries later. A separator that is not shown leaves the pointer as it was.
TLMainMenus::Row TLMainMenus::separator(bool shown, QAction** kept)
{
    Row row;
    row.kind = Row::Separator;
    row.separator = kept;
    row.shown = shown;
    return row;
}

// The rows that follow go into this submenu until its end() row, which is needed even when shown
// is false. fill writes the new menu to kept before it handles those rows, so their makers can
// already read the pointer from the window. A submenu left out leaves the pointer as it was.
TLMainMenus::Row TLMainMenus::submenu(const QString& title, QMenu** kept, bool shown, const QString& objectName)
{
    Row row;
    row.kind = Row::Submenu;
    row.title = title;
    row.menu = kept;
    row.objectName = objectName;
    row.shown = shown;
    return row;
}

TLMainMenus::Row TLMainMenus::end()
{
    Row row;
    row.kind = Row::End;
    return row;
}

// Walks the rows with a stack of open menus, the last of which receives the next entry. For the
// rows submenu, command, end, command, the first command lands in the submenu and the second in
// `menu` again. The bottom entry is not popped, so a surplus end row has no effect.
void TLMainMenus::fill(QMenu* menu, const QList<Row>& rows)
{
    QList<QMenu*> open{menu};
    // Rows inside a submenu left out: the depth of the left-out submenus.
    int skipping = 0;
    for (const Row& row : rows) {
        // Take the JSON submenu of fileRows with its setting off: its row sets skipping to 1, the
        // three commands pass without their makers being called, and the end row brings skipping
        // back to 0. That end row is used up here, so it does not pop a menu that was opened
        // earlier. A submenu nested inside would raise the depth to 2 and need an end row of its
        // own.
        if (skipping > 0) {
            if (row.kind == Row::Submenu)
                ++skipping;
            else if (row.kind == Row::End)
                --skipping;
            continue;
        }
        QMenu* current = open.last();
        switch (row.kind) {
        case Row::Command:
            if (row.shown && row.make) {
                // Null means no entry, as for Select All when the window has no super view. QMenu
                // does not take ownership of an action added this way, so how long it lives
                // depends on the parent its maker gave it.
                if (QAction* action = row.make())
                    current->addAction(action);
            }
            break;
        case Row::Separator:
            if (row.shown) {
                QAction* separator = current->addSeparator();
                if (row.separator)
                    *row.separator = separator;
            }
            break;
        case Row::Submenu:
            if (!row.shown) {
                skipping = 1;
                break;
            }
            open.append(current->addMenu(row.title));
            if (!row.objectName.isEmpty())
                open.last()->setObjectName(row.objectName);
            if (row.menu)
                *row.menu = open.last();
            break;
        case Row::End:
            if (open.size() > 1)
                open.removeLast();
            break;
        }
    }
}

// --- the menu bar -----------------------------------------------------------------------------------

QList<Row> TLMainMenus::fileRows(bool full)
{
    using Component = zyv::internal::_v0::telemetry::ActionContextComponent;
    TLMainWindow* w = &window_;
    // One flag governs both the JSON submenu and the separator behind it. It is read when the rows
    // are built, so a changed setting has no effect on a menu that is already filled.
    const bool json = ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
        QStringLiteral("EnableWorkspaceJsonForAI"), QStringLiteral("false")));
    return {
        command([w] { return new TLFileNewAction(Component::MainMenuBar, w); }, full),
        command([w] { return new TLFileOpenAction(Component::MainMenuBar, w); }, full),
        submenu(TLMainWindow::tr("Open &Recent"), &w->openRecentMenu_, full, QStringLiteral("OpenRecent")),
        end(),
        command([w] { return new TLFileCloseAction(w); }, full),
        separator(full),
        command([w] { return new TLToolsCompareAction(false, w); }),
        separator(),
        command([w] { return new TLFileSaveAction(w); }),
        command([w] { return new TLFileSaveAsAction(w); }, full),
        command([w] { return new TLFileSaveAsTemplateAction(w); }, full),
        separator(),
        command([w] { return new TLFileExportCustomTransformerAction(w); }),
        command([w] { return new TLFileExportCustomFormatAction(w); }),
        separator(),
        submenu(TLMainWindow::tr("Workspace as JSON for AI (Tech Preview)"), nullptr, json),
        command([w] { return new TLToolsImportTransformersFromJsonAction(w); }),
        command([w] { return new TLToolsExportWorkspaceAsJsonAction(w); }),
        command([w] { return new TLToolsExportWorkspaceJsonSchemaAction(w); }),
        end(),
        separator(json),
        command([w] { return new TLFilePrintAction(w); }),
        command([w] { return new TLFileSendToAction(w); }, full),
        separator(),
    };
}

QList<Row> TLMainMenus::editRows()
{
    TLMainWindow* w = &window_;
    return {
        command([w] { return new TLEditUndoAction(w); }),
        command([w] { return new TLEditRedoAction(w); }),
        // (the edit-history entry is inserted here once its dock exists)
        separator(),
        command([w] { return new CutAction(w, {}, nullptr); }),
        command([w] { return new CopyAction(w, {}, nullptr); }),
        command([w] { return new PasteAction(w, QPointF(), nullptr); }),
        command([w] { return new DeleteAction(w, {}, nullptr); }),
        separator(),
        command([w]() -> QAction* {
            // Looked up when the entry is made, not when the list is built. The null test comes
            // first because the view serves as the action's parent and is used again below.
            TLSuperDocView* view = w->superView();
            if (!view)
                return nullptr;
            // The tab view holds it too, so that its key works wherever the focus is in the view.
            auto* selectAll = new TLEditSelectAllAction(view);
            view->addAction(selectAll);
            return selectAll;
        }),
    };
}

// The Window Layout rows depend on one another through members of the window: the submenu row sets
// windowLayoutMenu_, the save row passes that menu to the new layout holder, and the delete row
// uses the holder. They must stay in this order; with the delete row first, layoutHolder_ would be
// read before it is set.
QList<Row> TLMainMenus::viewRows()
{
    TLMainWindow* w = &window_;
    return {
        submenu(TLMainWindow::tr("&Window Layout"), &w->windowLayoutMenu_),
        command([w] { return new TLResetWindowsAction(w); }),
        // The dock toggles go between the two separators.
        separator(),
        separator(true, &w->windowLayoutSeparator_),
        command([w] { return w->statusBarToggle_ = new TLViewWindowsStatusBarAction(w->statusBar(), w, w); }),
        command([w] {
            w->toolBarToggle_ = new TLViewToolBarAction(w);
            // Connected after the action is constructed, so a checked state set by its constructor
            // is not reported to setToolBarWasVisible; later toggles are.
            QObject::connect(w->toolBarToggle_, &QAction::toggled, w, &TLMainWindow::setToolBarWasVisible);
            return w->toolBarToggle_;
        }),
        separator(),
        command([w] {
            w->layoutHolder_ = new QZYVLayoutActionHolder(0, w, QZYVMainWindow::kPrivateLayouts, w->windowLayoutMenu_);
            return w->layoutHolder_->saveMenu()->menuAction();
        }),
        command([w] { return w->layoutHolder_->deleteMenu()->menuAction(); }),
        end(),
        separator(),
        command([w] { return new TLShowInputPortsAction(w); }),
        separator(),
        command([w] { return new TLViewGridGuidesAction(w); }),
        separator(),
        command([w] { return new TLViewZoomExtentsAction(w); }),
        separator(),
        command([w] { return w->maxCanvasAction_ = new TLViewMaximizeCanvasAction(w); }),
        command([w] { return w->fullScreenAction_ = new TLViewFullScreenAction(w); }),
    };
}

// buildRows uses these rows twice, with reader true inside the Readers submenu and false inside
// Writers. They neither open nor close a submenu, so the caller has to add the end row.
QList<Row> TLMainMenus::featureTypeRows(bool reader)
{
    TLMainWindow* w = &window_;
    return {
        command([w, reader] { return new TLImportFeatureTypesAction(reader, true, w->superView()); }),
        command([w, reader] { return new UpdateFeatureTypesAction(reader, w->superView()); }),
        command([w, reader] { return new TLEnableDisableFeatureTypesAction(reader, w->superView()); }),
        command([w, reader] { return new TLRemoveFeatureTypesAction(reader, w->superView()); }),
        command([w, reader] { return new TLRemoveDatasetAction(reader, w->superView()); }),
    };
}

QList<Row> TLMainMenus::buildRows()
{
    TLMainWindow* w = &window_;
    // The loop entry in the menu and the loop button on the tool bar exclude each other. With data
    // processing loops enabled this is false and the Transformers menu has no loop entry, while
    // toolRows shows TLInsertLoopAction; with them disabled it is the other way round.
    const bool loopsByMenu = !ui::core::SettingsManager::dataProcessingLoopsEnabled();
    QList<Row> rows{
        command([w] { return new TLFileGenerateAction(w); }),
        separator(),
        submenu(TLMainWindow::tr("R&eaders"), &w->readersMenu_),
        command([w] { return new TLReadersAddReaderAction(w->superView()); }),
        separator(),
    };
    rows << featureTypeRows(true);
    // The submenus reach across the parts of the list: Readers, opened in the first part, is
    // closed here, and Writers, opened here, is closed in the next part. Moving or dropping one
    // part would put later entries into the wrong menu.
    rows << QList<Row>{
        separator(),
        command([w] { return new TLReadersAddReaderAsResourceAction(w->superView()); }),
        end(),
        submenu(TLMainWindow::tr("&Writers"), &w->writersMenu_),
        command([w] { return new TLWritersAddWriterAction(w->superView()); }),
        separator(),
        command([w] {
            return new TLWritersAddFeatureTypeAction(w->superView(), TLMainWindow::tr("Add Writer &Feature Type..."));
        }),
    };
    rows << featureTypeRows(false);
    rows << QList<Row>{
        separator(),
        command([w] { return new TLWritersMoveFeatureTypesAction(w->superView()); }),
        end(),
        submenu(TLMainWindow::tr("Tr&ansformers"), &w->transformersMenu_),
        command([w] { return new AddTransformerAction(w); }),
        separator(),
        command([w] { return new BatchUpgradeWorkspaceTransformerAction(w->superView(), w->transformersMenu_, w); }),
        separator(),
        command([w] { return new TLTransformersRemoveTransformersAction(w); }),
        command([w] { return new TLTransformersEnableDisableTransformersAction(w); }),
        separator(),
        command([w] { return new TLInsertTransformerInputAction(w->superView(), QPointF(), w); }),
        command([w] { return new TLInsertTransformerOutputAction(w->superView(), QPointF(), w); }),
        command([w] { return new TLInsertTransformerLoopAction(w->superView(), QPointF(), w); }, loopsByMenu),
        separator(),
        command([w] { return new CreateCustomTransformerAction(w->superView()); }),
        command([w] { return new EmbedAllTransformerAction(w); }),
        end(),
        separator(),
        command([w] { return new ManageUserParametersAction(w->superView(), w); }),
        separator(),
    };
    return rows;
}

QList<Row> TLMainMenus::organizeRows()
{
    TLMainWindow* w = &window_;
    QList<Row> rows;
    // Appends a submenu with an expand and a collapse entry for one object type; the flag passed
    // to the action tells the two apart. The helper may hold rows by reference because it is used
    // only inside this function. The makers run after the function has returned, so they copy w
    // and type. The alignment loop below copies its variable for the same reason.
    const auto expandCollapse = [&rows, w](const QString& title, TLObjProps::ObjectType type) {
        rows << submenu(title);
        rows << command([w, type] {
            auto* expand = new TLViewExpandCollapseAllAction(type, true, w);
            expand->setText(TLMainWindow::tr("&Expand All"));
            return expand;
        });
        rows << command([w, type] {
            auto* collapse = new TLViewExpandCollapseAllAction(type, false, w);
            collapse->setText(TLMainWindow::tr("&Collapse All"));
            return collapse;
        });
        rows << end();
    };
    expandCollapse(TLMainWindow::tr("&Attributes"), TLObjProps::Node);
    expandCollapse(TLMainWindow::tr("&Bookmarks"), TLObjProps::Bookmark);
    rows << submenu(TLMainWindow::tr("A&nnotations")) << command([w] { return new TLViewAnnotationsAction(w); })
         << command([w] { return new TLViewSummaryAnnotationsAction(w); }) << end();
    rows << separator() << command([w] { return new ChangeZOrderAction(true, w); })
         << command([w] { return new ChangeZOrderAction(false, w); });
    rows << submenu(TLMainWindow::tr("Ali&gn"));
    for (const Qt::AlignmentFlag alignment :
         {Qt::AlignLeft, Qt::AlignVCenter, Qt::AlignRight, Qt::AlignTop, Qt::AlignHCenter, Qt::AlignBottom})
        rows << command([w, alignment] { return new TLLayoutAlignAction(alignment, w, w, {}); });
    rows << end();
    rows << submenu(TLMainWindow::tr("Si&ze"))
         << command([w] { return new TLLayoutSizeAction(TLResizeToText, w, w, {}); })
         << command([w] { return new TLLayoutSizeAction(TLResizeMinimum, w, w, {}); }) << end();
    rows << submenu(TLMainWindow::tr("S&pread"))
         << command([w] { return new TLLayoutSpreadAction(Qt::Horizontal, w, w, {}); })
         << command([w] { return new TLLayoutSpreadAction(Qt::Vertical, w, w, {}); }) << end();
    rows << separator() << command([w] { return new TLToolsAutolayoutAction(w); });
    return rows;
}

QList<Row> TLMainMenus::deployRows(bool full)
{
    TLMainWindow* w = &window_;
    return {
        command([w] { return new TLFileServerPublishAction(w); }),
        command([w] { return new TLFileServerRepublishAction(w); }),
        separator(full),
        command([w] { return new TLFileServerDownloadAction(w); }, full),
        command([w] { return new TLFileDataVirtualizationAction(w); }, full),
        separator(full),
    };
}

QList<Row> TLMainMenus::utilitiesRows()
{
    TLMainWindow* w = &window_;
    const bool cacheFolder = ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
        QStringLiteral("OpenCacheFolder"), QStringLiteral("false")));
    // Test mode has two effects here: it adds the block of test entries below, and it makes the
    // temporary folder the graph folder, whatever the developer setting names.
    const bool developerTests = ui::core::SettingsManager::instance()->testMode();
    QList<Row> rows{
        command([w] { return new TLToolsZYVOptionsAction(w, ZYVOptions::General); }),
        separator(),
        command([w] { return new TLToolsBrowseReadersAndWritersAction(w); }),
        command([w] { return new TLToolsBrowseCoordinateSystemsAction(w); }),
        command([w] { return new TLToolsBrowseTransformationsAction(w); }),
        separator(),
        command([w] { return new TLToolsPurgeTemporaryFilesAction(w); }),
        command([w] { return new TLToolsOpenCacheFolderAction(w); }, cacheFolder),
        command([w] { return new TLToolsRefreshResourcesAction(w); }),
        separator(),
        command([w] { return new TLToolsLaunchInspectorAction(w); }),
    };
    if (developerTests) {
        rows << command([w] {
            return new TESTENV_TLToolsServerAction(TESTENV_TLToolsServerAction::StatsSession, w);
        }) << command([w] { return new TESTENV_TLToolsServerAction(TESTENV_TLToolsServerAction::TelemetrySession, w); })
             << command([w] { return new TESTENV_QZYVToolsClearSettingsAction(w); });
        for (const auto mode :
             {TESTENV_TLToolsDumpWorkspaceInJsonAction::Plain, TESTENV_TLToolsDumpWorkspaceInJsonAction::ForDiff,
              TESTENV_TLToolsDumpWorkspaceInJsonAction::ForAIContext})
            rows << command([w, mode] { return new TESTENV_TLToolsDumpWorkspaceInJsonAction(mode, w); });
        rows << command([w] { return new TESTENV_TLToolsLoadWorkspaceFromJsonAction(w); })
             << command([w] { return new TESTENV_TLToolsExpressLinkLoadingAction(w); })
             << command([w] { return new TESTENV_TLToolsDummyAuthAIChatAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteRepositoriesAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteRepositoryItemsAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteDeploymentParametersAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteWebConnectionsAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteWebServicesAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteDatabaseConnectionsAction(w); })
             << command([w] { return new TESTENV_TLToolsDeleteDatabaseTypesAction(w); })
             << command([w] { return new TESTENV_TLToolsDumpGraphVizToggleAction(w); })
             << command([w] { return new TESTENV_TLToolsSwitchOrgPermissionsAction(w); });
    }
    // The assistant's graph of the workspace, for developers: into the named folder (under the developer
    // test setting, the temporary folder).
    const QString graphFolder = developerTests
        ? vxk::zyvTempDir()
        : ui::core::SettingsManager::getInternalVornixDeveloperModeParam(QStringLiteral("AIChatGraphVizDumpFolder"));
    // An empty name, or a path that is not an existing folder, gives false and leaves out both the
    // separator and the entry. The check is made while the rows are built, so a folder created
    // afterwards does not bring the entry into a menu already filled.
    const bool graph = !graphFolder.isEmpty() && QFileInfo(graphFolder).isDir();
    rows << separator(graph)
         << command(
                [w, graphFolder] {
                    // A second object of the class behind the auto layout entry in Organize, set
                    // apart by its text and dump folder. The folder name is captured by copy,
                    // because the local string is gone when the maker runs.
                    auto* dump = new TLToolsAutolayoutAction(w);
                    dump->setText(TLMainWindow::tr("Dump to AI Chat GraphViz"));
                    dump->setDumpFolder(graphFolder);
                    return dump;
                },
                graph);
    return rows;
}

QList<Row> TLMainMenus::helpRows()
{
    TLMainWindow* w = &window_;
    // The list starts with a separator. By default QMenu does not draw one at the top of a menu,
    // so it becomes visible once an entry is inserted above it.
    return {
        separator(),
        command([w] { return new TLFileTemplateAction(w); }),
        separator(),
        command([w] { return new QZYVHelpAction(1, w); }),
        command([w] { return new TLHelpKeyboardShortcutsAction(w); }),
        separator(),
        command([w] { return new QZYVGoToZyvPediaAction(w); }),
        command([w] { return new TLHelpTrainingResourcesAction(w); }),
        command([w] { return new TLHelpContactVornixSupportAction(w); }),
        command([w] { return new TLHelpCheckForUpdatesAction(w); }, TLSettingsMgr::getShowCheckUpdates()),
        command([w] { return new TLHelpAboutZYVTrellanAction(w); }),
    };
}

void TLMainMenus::buildMenuBar()
{
    TLMainWindow* w = &window_;
    const bool full = tlcommand::fullMenus();
    QMenuBar* bar = w->menuBar();
    bar->setObjectName(QStringLiteral("TrellanMenuBar"));
    const auto top = [bar](QMenu*& kept, const QString& title) {
        kept = bar->addMenu(title);
        return kept;
    };

    // C++ does not fix which argument of fill is evaluated first, so a row function must not read
    // the menu that the same call creates. The makers may read it, since fill calls them after
    // both arguments are ready.
    fill(top(w->fileMenu_, TLMainWindow::tr("&File")), fileRows(full));
    QObject::connect(w->fileMenu_, &QMenu::aboutToShow, w, &TLMainWindow::updateRecentFileList);
    // By default QMenu merges neighbouring separators and hides those at either end. With this
    // off, the Edit menu draws its separators exactly where they were added, so two in a row would
    // show as two lines.
    top(w->editMenu_, TLMainWindow::tr("&Edit"))->setSeparatorsCollapsible(false);
    fill(w->editMenu_, editRows());
    fill(top(w->viewMenu_, TLMainWindow::tr("&View")), viewRows());
    fill(top(w->buildMenu_, TLMainWindow::tr("&Build")), buildRows());
    // No rows are listed for this menu: it is left to the window's own initRunMenu. The call comes
    // after runMenu_ is set, and making the menu here keeps its place between Build and Organize.
    top(w->runMenu_, TLMainWindow::tr("&Run"));
    w->initRunMenu();
    fill(top(w->organizeMenu_, TLMainWindow::tr("&Organize")), organizeRows());
    fill(top(w->deployMenu_, TLMainWindow::tr("&Deploy")), deployRows(full));
    fill(top(w->utilitiesMenu_, TLMainWindow::tr("&Utilities")), utilitiesRows());
    fill(top(w->helpMenu_, TLMainWindow::tr("&Help")), helpRows());
    // Exit sits on the menu bar itself (the platform moves it to the application menu where it has one).
    bar->addAction(new TLFileExitAction(w));
    // Done last, when the nine menu pointers are set and the menus have their rows. A new
    // top-level menu has to be added to this list as well, or it is not connected.
    for (QMenu* menu : {w->fileMenu_, w->editMenu_, w->viewMenu_, w->buildMenu_, w->runMenu_, w->organizeMenu_,
                        w->deployMenu_, w->utilitiesMenu_, w->helpMenu_})
        w->connectUpdateStateSlots(menu);
}

// --- the tool bar -----------------------------------------------------------------------------------

TLMainMenus::Tool TLMainMenus::tool(QMenu* menu, std::function<QAction*()> make, bool addNow, bool shown)
{
    // The menu does not receive the action; buildToolBar uses its title, which goes to the window
    // together with the action. The command need not be in that menu: the drag modes carry the
    // View menu's title, yet viewRows has no entry for them.
    Tool row;
    row.kind = Tool::Command;
    row.menu = menu;
    row.make = std::move(make);
    row.addNow = addNow;
    row.shown = shown;
    return row;
}

TLMainMenus::Tool TLMainMenus::menuCommands(QMenu* menu)
{
    Tool row;
    row.kind = Tool::MenuCommands;
    row.menu = menu;
    return row;
}

// Runs code at a chosen place between the other rows. The popups for EditUndo and EditRedo, for
// example, are added after the Edit menu's commands have been handed to the tool bar, and the one
// for FileRun after those of the Run menu.
TLMainMenus::Tool TLMainMenus::step(std::function<void()> step)
{
    Tool row;
    row.kind = Tool::Step;
    row.step = std::move(step);
    return row;
}

// The menu pointers are copied into the rows while this list is built, so the menus must exist by
// then. What the makers and steps read from the window is looked up later, when buildToolBar
// reaches them. The order of the list is the order in which the window receives the commands.
QList<TLMainMenus::Tool> TLMainMenus::toolRows()
{
    TLMainWindow* w = &window_;
    QList<Tool> rows{
        menuCommands(w->fileMenu_),
        menuCommands(w->editMenu_),
        step([w] {
            w->toolBarManager_->addPopupMenu(QStringLiteral("EditUndo"), {QString()});
            w->toolBarManager_->addPopupMenu(QStringLiteral("EditRedo"), {QString()});
        }),
    };
    for (const TLCanvas::DragMode mode : {TLCanvas::Select, TLCanvas::Pan, TLCanvas::ZoomIn, TLCanvas::ZoomOut})
        rows << tool(
            w->viewMenu_, [w, mode] { return new TLChangeDragModeAction(mode, w); }, true);
    // Zoom Extents and the two annotation commands have menu entries too. The makers here create
    // separate objects for the tool bar, so a change made to the menu's object, such as a new
    // text, does not reach these.
    rows << tool(
        w->viewMenu_, [w] { return w->zoomLevelAction_ = new TLViewZoomLevelAction(w); }, true)
         << tool(
                w->viewMenu_, [w] { return new TLViewZoomExtentsAction(w); }, true)
         << menuCommands(w->viewMenu_)
         << tool(
                w->viewMenu_,
                [w] { return w->bookmarkNavigatorAction_ = new TLViewBookmarkNavigatorAction(w->superView(), w); },
                false)
         << tool(
                w->viewMenu_, [w] { return new TLViewAnnotationsAction(w); }, false)
         << tool(
                w->viewMenu_, [w] { return new TLViewSummaryAnnotationsAction(w); }, false)
         << menuCommands(w->buildMenu_)
         // The toolbar's own Reload Transformers; the window's instance keeps the key, so that it stays unique.
         << tool(
                w->buildMenu_,
                [w] {
                    auto* reload = new TLToolsRefreshAction(w);
                    // Qt treats a key shared by two enabled actions of one window as ambiguous and
                    // triggers neither, so leaving the key on both would disable it.
                    reload->setShortcut(QKeySequence());
                    return reload;
                },
                false)
         << menuCommands(w->runMenu_) << step([w] {
                w->toolBarManager_->addPopupMenu(QStringLiteral("FileRun"),
                                                 getRunPopupMenu(TLMainWindow::tr("Run S&elected")));
            })
         << tool(
                w->organizeMenu_, [w] { return new TLInsertBookmarkAction(w->superView(), true, QPointF(), w); }, true)
         << tool(
                w->organizeMenu_, [w] { return new TLInsertLoopAction(w->superView(), true, QPointF(), w); }, true,
                ui::core::SettingsManager::dataProcessingLoopsEnabled())
         << menuCommands(w->organizeMenu_) << step([w] { w->addZYVServerActionToToolbar(w->deployMenu_->title()); })
         << menuCommands(w->deployMenu_) << menuCommands(w->utilitiesMenu_)
         << tool(
                w->utilitiesMenu_, [w] { return new TLToolsDragAndInsertTransformerAction(w); }, false)
         << tool(
                w->helpMenu_, [w] { return new TLViewShowAIChatAction(w); }, true)
         << step([this] { followAccount(); }) << menuCommands(w->helpMenu_);
    return rows;
}

// Connects both directions: the button's requests go to the account manager, and the manager's
// state comes back to the button. The window is the context object of these connections, so they
// end when it is destroyed, even if the shared manager lives on.
void TLMainMenus::followAccount()
{
    TLMainWindow* w = &window_;
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    QZYVAccountToolButton* account = w->setupZYVAccountToolbutton();
    QObject::connect(account, &QZYVAccountToolButton::logOutRequested, w,
                     [] { ui::prompter::ZYVAccountManager::logout(); });
    QObject::connect(account, &QZYVAccountToolButton::logInRequested, w, [accounts] { accounts->login(); });
    // Serves both the first state and later changes. After a sign-in the button gets the user's
    // name and the account tool bar appears; after a sign-out the same code hides the bar again.
    const auto follow = [w, accounts, account] {
        account->setSignedIn(accounts->isLoggedIn(), accounts->userName());
        w->accountToolBar()->setVisible(accounts->isLoggedIn());
    };
    QObject::connect(accounts, &ui::prompter::ZYVAccountManager::loginStatusChanged, w, follow);
    // A status signal sent before the connection was made is lost, so the present state is applied
    // once by hand. Without this call, a user who is already signed in would not be shown as such
    // until the next change.
    follow();
    QObject::connect(accounts, &ui::prompter::ZYVAccountManager::isAIAllowedChanged, w,
                     &TLMainWindow::onAIPermissionChanged);
    w->orgAIAllowed_ = accounts->isOrgAIAllowed();
    // A user who signed in before the window existed (the sign-in screen at start-up) has the chat at once.
    w->initAIChat();
    QObject::connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged, w,
                     [w](const QString& key) {
                         // Only switching the assistant off acts here, by hiding the chat. When
                         // the setting is switched on, the second test fails and the chat stays as
                         // it is.
                         if (key == QLatin1String("Enable AI Assist") && !TLMainWindow::isAIAssistLocallyEnabled())
                             w->showAIChat(false);
                     });
}

void TLMainMenus::buildToolBar()
{
    TLMainWindow* w = &window_;
    auto* bar = new QZYVToolBar(TLMainWindow::tr("ZYV Trellan Toolbar"), w);
    w->toolBar_ = bar;
    // The buttons show their texts as "Show Tool Button Text" says, as the bookmark bar's caption does.
    // While the maximised canvas keeps the texts away, a change is what comes back after it.
    const auto followTextSetting = [w, bar] {
        // The texts are off when the setting has no value. If it is turned on while the canvas is
        // maximised, true is stored in the window and the buttons stay as they are for the moment.
        const bool shown = ui::core::SettingsManager::getSettingBool(QStringLiteral("Show Tool Button Text"), false);
        if (w->maxCanvas_)
            w->setWasToolBarTextVisible(shown);
        else
            bar->setTextVisible(shown);
    };
    followTextSetting();
    // The signal passes the key of the changed setting, hence the comparison. The bar is the
    // context object because the lambda holds a plain pointer to it; once the bar is destroyed,
    // the lambda is no longer called.
    QObject::connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
                     bar, [followTextSetting](const QString& key) {
                         if (key == QLatin1String("Show Tool Button Text"))
                             followTextSetting();
                     });
    // The toolbar's own entry, offered from its context menu: the options dialog on its toolbar page.
    w->customizeToolBar_ = new TLToolsZYVOptionsAction(bar, ZYVOptions::Toolbar);
    w->customizeToolBar_->setText(TLMainWindow::tr("Customize Toolbar..."));
    w->customizeToolBar_->setObjectName(QStringLiteral("CustomizeToolbar"));
    // With this policy Qt emits the signal connected below. Otherwise the event would go on to the
    // main window, whose standard popup lists docks and tool bars.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(bar, &QToolBar::customContextMenuRequested, w, [w](const QPoint& pos) {
        // The menu lives for one popup, since exec returns when it closes. Adding an existing
        // action does not hand it over, so customizeToolBar_ outlives the menu and serves the next
        // popup. The position arrives in the bar's coordinates and has to be mapped to the screen.
        QMenu menu(w->toolBar_);
        menu.addAction(w->customizeToolBar_);
        menu.exec(w->toolBar_->mapToGlobal(pos));
    });
    w->addToolBar(Qt::TopToolBarArea, bar);
    // QMainWindow finds tool bars in a saved state by their object names. With another name here,
    // the bar would not get its place back from states saved before.
    bar->setObjectName(QStringLiteral("ZYVTrellanToolbar"));
    // Must exist and know its bar before the loop below, because the steps for Undo, Redo and Run
    // call it through toolBarManager_.
    w->toolBarManager_ = new TLToolBarManager(w);
    w->toolBarManager_->setToolBar(bar);

    for (const Tool& row : toolRows()) {
        if (!row.shown)
            continue;
        switch (row.kind) {
        // Unlike fill, this calls make without testing it, and calling an empty std::function
        // throws. A Command row must therefore carry a maker and a menu. Rows that are not shown
        // have been passed over before this point, so their actions are not created.
        case Tool::Command: w->addToToolBar(row.make(), row.menu->title(), row.addNow, -1); break;
        case Tool::MenuCommands: w->addMenuItemsToToolBar(row.menu, row.menu->title()); break;
        case Tool::Step: row.step(); break;
        }
    }
}
