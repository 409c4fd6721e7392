// The editor's reading of the user settings its canvas and commands depend on, with their defaults and
// valid ranges, from the running program's settings store.
#pragma once

#include <QFont>
#include <QString>
#include <Qt>

class TLSettingsMgr
{
public:
    static const QString kConnectionStyleKey; // "Object Connection Style"
    static const QString kAddBookmarkToGenerateKey; // "Add Bookmark To Generate"
    static const QString kClassicCanvasSelectionKey; // "Use Classic Canvas Selection"

    // How links are drawn: 0 straight, 1 curved, 2 right-angled; 1 when the setting is missing or holds
    // anything else.
    static int getConnectionStyle();
    // Whether a workspace generated from a dataset gets bookmarks around its readers and its writers;
    // on when the setting is missing or unreadable.
    static bool getAddBookmarkToGenerate();
    // Whether a rubber band selects only what it wholly contains unless Alt is held (the classic
    // behaviour), instead of what it touches; off when the setting is missing.
    static bool getUseClassicCanvasSelection();
    // Whether the Help menu offers Check for Updates; on when the setting is missing.
    static bool getShowCheckUpdates();
    static const QString kQuickActionsKey; // "Quick Actions"
    // Whether canvases show the quick-actions button in their corner; on when the setting is missing.
    static bool quickActionsEnabled();

    static const QString kWorkspaceFontKey; // "Workspace Font"
    static const QString kAnnotationFontKey; // "Annotation Font"
    static const QString kTextTruncationKey; // "Text Truncation Method"
    static const QString kNodeSizeToTextKey; // "Default Node Size To Text Size"
    // The font of canvas texts (QFont::toString form); the application font when missing or unreadable.
    static QFont workspaceFont();
    // The font of annotations; the workspace font when missing or unreadable.
    static QFont annotationFont();
    // How long canvas texts are shortened: "ElideLeft", "ElideMiddle", "ElideNone" or "ElideRight"
    // (also when missing or anything else).
    static Qt::TextElideMode getTextTruncationMethod();
    // Whether a node without a size of its own (new, renamed or reset) is as wide as its texts; on when
    // missing.
    static bool defaultNodeSizeToTextSize();

    static const QString kInputPortSelectionKey; // "Input Port Selection"
    static const QString kOutputPortSelectionKey; // "Output Port Selection"
    static const QString kConnectAfterQuickAddKey; // "Connect After Quick Add"
    static const QString kCreateSummaryAnnotationsKey; // "Create Summary Annotations"
    static const QString kPopupAttrsKey; // "Show Attributes After Connecting"
    static const QString kShowCheckUpdatesKey; // "Show Check For Updates"
    // Which ports a node dropped into the graph is connected by: 0 the first port, 1 the first unused
    // port, 2 all ports; 0 when missing or out of range.
    static int getInputPortSelection();
    static int getOutputPortSelection();
    // Whether a transformer added by quick add is connected into the selection; on when missing.
    static bool getConnectAfterQuickAdd();
    // Whether a new node gets a summary annotation; off when missing.
    static bool getCreateSummaryAnnotations();
    // Whether connecting two feature types that have attributes shows their attributes; off when
    // missing.
    static bool getPopupAttrs();

    static const QString kEmbeddedWorkspaceSearchKey; // "Embedded Workspace Search"
    // Whether the navigator shows its own search box (else its search entry opens the dialog); on
    // when missing.
    static bool getEmbeddedWorkspaceSearch();
    static void setEmbeddedWorkspaceSearch(bool embedded);
    // Quick connection: a port selected by a click joins the next port clicked (off by default).
    static const QString kQuickConnectKey;
    static bool getQuickConnect();
    static void setQuickConnect(bool on);

    // A folder of transformers shared between users (a network folder, say), read with the catalogue;
    // empty for none.
    static const QString kSharedResourcesPathKey; // "Shared Resources Path"
    static QString getSharedResourcesPath();
    static const QString kTextEditorKey; // "Text Editor"
    // The program that opens files for editing as text: the setting, else the first desktop text
    // editor found on the search path, else "xdg-open".
    static QString getTextEditor();

    static const QString kSettingInspectionTrigger; // "Inspection Trigger"
    static const QString kSettingValueInspectionTriggerSelection; // "Selection"
    static const QString kSettingValueInspectionTriggerUser; // "User"
    // Whether selecting a canvas object shows its caches in the data preview ("Selection"), rather than
    // clicking a cache icon ("User"); on when missing or anything else.
    static bool getTriggerInspectionOnSelection();

    static const QString kSaveOnRunKey; // "Save Workspace Before Running"
    static const QString kShowUnexpectedInputDlgKey; // "Show Unexpected Input Dialog"
    // Whether a workspace with unsaved changes is saved before it runs; off when missing.
    static bool getSaveOnRun();
    // Whether the end of a run shows the features that matched no reader feature type; on when missing.
    static bool getShowUnexpectedInputDlg();

    static const QString kDragAndInsertTransformerKey; // "Drag And Insert Transformer"
    // Whether a node dragged onto a link or a port offers to connect to it; on when missing.
    static bool getDragAndInsertTransformer();
};
