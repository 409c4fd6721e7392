/*
 * Turns entries of the settings store into values the canvas and commands can use without checking
 * them again. The getters ask the store on each call and this class caches nothing, so no refresh
 * step is needed after a write. Numbers outside their range, unknown words and unreadable fonts
 * are replaced by a default here, which keeps that handling out of the callers. The two setters
 * write under the same key their getter reads.
 */
#include "widgets/tlsettingsmgr.h"

#include "uicore/settingsmanager.h"

#include <QGuiApplication>
#include <QStandardPaths>

// These texts are the names under which the values lie in the user's store. Changing one makes the
// value already saved under the old name invisible, and the getter then answers with its default.
const QString TLSettingsMgr::kConnectionStyleKey = QStringLiteral("Object Connection Style");
const QString TLSettingsMgr::kAddBookmarkToGenerateKey = QStringLiteral("Add Bookmark To Generate");
const QString TLSettingsMgr::kClassicCanvasSelectionKey = QStringLiteral("Use Classic Canvas Selection");
const QString TLSettingsMgr::kWorkspaceFontKey = QStringLiteral("Workspace Font");
const QString TLSettingsMgr::kAnnotationFontKey = QStringLiteral("Annotation Font");
const QString TLSettingsMgr::kTextTruncationKey = QStringLiteral("Text Truncation Method");
const QString TLSettingsMgr::kNodeSizeToTextKey = QStringLiteral("Default Node Size To Text Size");
const QString TLSettingsMgr::kInputPortSelectionKey = QStringLiteral("Input Port Selection");
const QString TLSettingsMgr::kOutputPortSelectionKey = QStringLiteral("Output Port Selection");
const QString TLSettingsMgr::kConnectAfterQuickAddKey = QStringLiteral("Connect After Quick Add");
const QString TLSettingsMgr::kCreateSummaryAnnotationsKey = QStringLiteral("Create Summary Annotations");
const QString TLSettingsMgr::kPopupAttrsKey = QStringLiteral("Show Attributes After Connecting");
const QString TLSettingsMgr::kShowCheckUpdatesKey = QStringLiteral("Show Check For Updates");
const QString TLSettingsMgr::kQuickActionsKey = QStringLiteral("Quick Actions");
// This setting is kept as a word, not as a flag: the key comes first, then the two words it may
// hold.
const QString TLSettingsMgr::kSettingInspectionTrigger = QStringLiteral("Inspection Trigger");
const QString TLSettingsMgr::kSettingValueInspectionTriggerSelection = QStringLiteral("Selection");
const QString TLSettingsMgr::kSettingValueInspectionTriggerUser = QStringLiteral("User");

const QString TLSettingsMgr::kTextEditorKey = QStringLiteral("Text Editor");
const QString TLSettingsMgr::kSharedResourcesPathKey = QStringLiteral("Shared Resources Path");

QString TLSettingsMgr::getSharedResourcesPath()
{
    // Trimming makes an entry of nothing but spaces come out empty, which callers read as no
    // shared folder.
    return ui::core::SettingsManager::getSettingString(kSharedResourcesPathKey, QString()).trimmed();
}

QString TLSettingsMgr::getTextEditor()
{
    // An explicit choice wins and is returned exactly as stored, with no search for it on the
    // path.
    const QString chosen = ui::core::SettingsManager::getSettingString(kTextEditorKey, QString());
    if (!chosen.isEmpty())
        return chosen;
    // The order of the list is the order of preference, and the first name found ends the search.
    // findExecutable gives an absolute path, so the result here is a full path and not the short
    // name from the list.
    for (const char* editor : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", "featherpad"})
        if (const QString found = QStandardPaths::findExecutable(QString::fromLatin1(editor)); !found.isEmpty())
            return found;
    // Last resort: a bare command name, returned without a lookup, so this method never gives an
    // empty string.
    return QStringLiteral("xdg-open");
}

bool TLSettingsMgr::getTriggerInspectionOnSelection()
{
    // Only the exact word "User" switches this off. The comparison is case-sensitive, so a missing
    // entry, "Selection" and even "user" all give true.
    return ui::core::SettingsManager::getSettingString(kSettingInspectionTrigger, kSettingValueInspectionTriggerSelection)
        != kSettingValueInspectionTriggerUser;
}

int TLSettingsMgr::getConnectionStyle()
{
    // The default of 1 appears twice: here for a missing entry, and in the range check for a
    // stored number such as 3 or -1. Change both together.
    const int style = ui::core::SettingsManager::getSettingInt(kConnectionStyleKey, 1);
    return style >= 0 && style <= 2 ? style : 1;
}

bool TLSettingsMgr::getAddBookmarkToGenerate()
{
    // The second argument is the answer for a user who never touched the setting, so changing it
    // alters the behaviour of existing installations with no stored value.
    return ui::core::SettingsManager::getSettingBool(kAddBookmarkToGenerateKey, true);
}

bool TLSettingsMgr::getShowCheckUpdates()
{
    return ui::core::SettingsManager::getSettingBool(kShowCheckUpdatesKey, true);
}

bool TLSettingsMgr::quickActionsEnabled()
{
    return ui::core::SettingsManager::getSettingBool(kQuickActionsKey, true);
}

bool TLSettingsMgr::getUseClassicCanvasSelection()
{
    // Off by default, unlike most neighbouring switches, so the classic behaviour has to be
    // chosen.
    return ui::core::SettingsManager::getSettingBool(kClassicCanvasSelectionKey, false);
}

QFont TLSettingsMgr::workspaceFont()
{
    // Starting from the application font means every path below ends with a usable font.
    // QGuiApplication::font() needs the application set up first for the fallback to be the real
    // one.
    QFont font = QGuiApplication::font();
    const QString text = ui::core::SettingsManager::getSettingString(kWorkspaceFontKey, QString());
    if (!text.isEmpty()) {
        // The text is parsed into a separate font, so a failed fromString cannot disturb the
        // fallback already held in the result.
        QFont stored;
        if (stored.fromString(text))
            font = stored;
    }
    return font;
}

QFont TLSettingsMgr::annotationFont()
{
    // The emptiness test comes first, so fromString is tried only on real text.
    const QString text = ui::core::SettingsManager::getSettingString(kAnnotationFontKey, QString());
    QFont stored;
    if (!text.isEmpty() && stored.fromString(text))
        return stored;
    // The fallback goes through the workspace font, not straight to the application font. A user
    // who sets only the workspace font therefore sees it in annotations too.
    return workspaceFont();
}

Qt::TextElideMode TLSettingsMgr::getTextTruncationMethod()
{
    // The words are matched exactly, with case: "elideleft" matches none of them and ends as
    // ElideRight. That is also why "ElideRight" needs no test of its own.
    const QString mode = ui::core::SettingsManager::getSettingString(kTextTruncationKey, QString());
    if (mode == QLatin1String("ElideLeft"))
        return Qt::ElideLeft;
    if (mode == QLatin1String("ElideMiddle"))
        return Qt::ElideMiddle;
    if (mode == QLatin1String("ElideNone"))
        return Qt::ElideNone;
    return Qt::ElideRight;
}

bool TLSettingsMgr::defaultNodeSizeToTextSize()
{
    // On unless the user turned it off: a node's width follows its name.
    return ui::core::SettingsManager::getSettingBool(kNodeSizeToTextKey, true);
}

int TLSettingsMgr::getInputPortSelection()
{
    // Works like the connection style but falls back to 0: a stored 2 is kept, while 3 or -1
    // becomes 0.
    const int value = ui::core::SettingsManager::getSettingInt(kInputPortSelectionKey, 0);
    return value >= 0 && value <= 2 ? value : 0;
}

int TLSettingsMgr::getOutputPortSelection()
{
    // Checked separately from the input side, so one side can fall back to 0 while the other keeps
    // its stored choice.
    const int value = ui::core::SettingsManager::getSettingInt(kOutputPortSelectionKey, 0);
    return value >= 0 && value <= 2 ? value : 0;
}

bool TLSettingsMgr::getConnectAfterQuickAdd()
{
    return ui::core::SettingsManager::getSettingBool(kConnectAfterQuickAddKey, true);
}

bool TLSettingsMgr::getCreateSummaryAnnotations()
{
    return ui::core::SettingsManager::getSettingBool(kCreateSummaryAnnotationsKey, false);
}

bool TLSettingsMgr::getPopupAttrs()
{
    return ui::core::SettingsManager::getSettingBool(kPopupAttrsKey, false);
}

const QString TLSettingsMgr::kEmbeddedWorkspaceSearchKey = QStringLiteral("Embedded Workspace Search");

bool TLSettingsMgr::getEmbeddedWorkspaceSearch()
{
    return ui::core::SettingsManager::getSettingBool(kEmbeddedWorkspaceSearchKey, true);
}

void TLSettingsMgr::setEmbeddedWorkspaceSearch(bool embedded)
{
    // Stored as a bool under the getter's key; from then on the getter's default of true no longer
    // applies.
    ui::core::SettingsManager::instance()->setValue(kEmbeddedWorkspaceSearchKey, embedded);
}

const QString TLSettingsMgr::kQuickConnectKey = QStringLiteral("Quick Connect");

bool TLSettingsMgr::getQuickConnect()
{
    return ui::core::SettingsManager::getSettingBool(kQuickConnectKey, false);
}

void TLSettingsMgr::setQuickConnect(bool on)
{
    ui::core::SettingsManager::instance()->setValue(kQuickConnectKey, on);
}

const QString TLSettingsMgr::kSaveOnRunKey = QStringLiteral("Save Workspace Before Running");
const QString TLSettingsMgr::kShowUnexpectedInputDlgKey = QStringLiteral("Show Unexpected Input Dialog");

bool TLSettingsMgr::getSaveOnRun()
{
    return ui::core::SettingsManager::getSettingBool(kSaveOnRunKey, false);
}

bool TLSettingsMgr::getShowUnexpectedInputDlg()
{
    return ui::core::SettingsManager::getSettingBool(kShowUnexpectedInputDlgKey, true);
}

const QString TLSettingsMgr::kDragAndInsertTransformerKey = QStringLiteral("Drag And Insert Transformer");

bool TLSettingsMgr::getDragAndInsertTransformer()
{
    return ui::core::SettingsManager::getSettingBool(kDragAndInsertTransformerKey, true);
}
