/*
 * Opens the options dialog and carries changed settings over to the running program and the open
 * workspace. Current values are recorded before the dialog opens. When it reports settings as
 * applied, the handler compares the new values with the record, updates what differs, and records
 * again. Helpers for connection styles, annotation colours and the bookmark palette walk the
 * documents of the active workspace and return whether they altered an object. Their answers are
 * gathered into one flag, which marks the workspace as unsaved at the end.
 */
#include "commands/tltoolszyvoptionsaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlguitheme.h"
#include "catalogue/transformermgr.h"
#include "commands/tlcommandcontext.h"
#include "engine/dispatcher.h"
#include "engine/zyvsessioncompatibility.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "options/zyvoptionsdialog.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/linkstyle.h"
#include "uicore/loglevel.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"

#include <QDialog>
#include <QDir>
#include <QHash>

#include <memory>

namespace {

using ui::core::SettingsManager;

const QString kStrokeMaxDeviation = QStringLiteral("ZYV_STROKE_MAX_DEVIATION");

bool ask(const QString& title, const QString& text)
{
    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = title;
    return QZYVMessageBox::showQuestion(tlcommand::dialogParent(), text, options);
}

// The default colour of an annotation that has no colour of its own: the user's default for the active
// theme, else the built-in one; an anchored annotation takes its bookmark's or its connection's colour
// while the matching setting is on.
ui::core::Colour<int> annotationDefault(const TLCommentNode* note)
{
    // Plain comments fail this cast and go straight to the default. An annotation falls through to
    // it as well when its anchor no longer exists, is of another type or has no valid colour, or
    // when the matching setting is off.
    if (const auto* annotation = dynamic_cast<const TLAnnotationNode*>(note)) {
        const TLDoc* doc = annotation->document();
        const TLObject* anchor = doc ? doc->objectWithID(annotation->anchorID()) : nullptr;
        if (const auto* bookmark = dynamic_cast<const TLBookmarkNode*>(anchor);
            bookmark && SettingsManager::getAnnotationMatchBookmarkColor() && bookmark->colourValue().isValid())
            return bookmark->colourValue();
        if (const auto* link = dynamic_cast<const TLFeatLink*>(anchor);
            link && SettingsManager::getAnnotationMatchLinkColor() && link->colour().isValid())
            return ui::core::Colour<int>::fromQColorI(link->colour());
    }
    const ui::core::Colour<int> chosen = SettingsManager::getDefaultAnnotationColor(SettingsManager::getActiveTheme());
    return chosen.isValid() ? chosen : ui::core::Colour<int>::fromQColorI(TLCommentNode::defaultColor());
}

bool sameColour(const ui::core::Colour<int>& a, const ui::core::Colour<int>& b)
{
    // QColor's equality also compares the colour model, so both sides pass through the same
    // conversion.
    return a.toQColor() == b.toQColor();
}

// Whether the connection is drawn as the style says already.
bool drawnAs(const TLFeatLink* link, const ui::core::LinkStyle& style)
{
    // Name and looks are both compared: a style edited under the same name has to reach its
    // connections, while a connection that matches in full is skipped and does not mark the
    // workspace as changed.
    return link->linkStyleName() == style.name() && link->colour() == style.colour().toQColor()
        && link->penWidth() == style.penWidth() && link->penStyle() == style.penStyle();
}

} // namespace

TLToolsZYVOptionsAction::TLToolsZYVOptionsAction(QObject* parent, ZYVOptions::OptionPageFlag page)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kSettings), tr("ZYV &Options..."),
                                  QStringLiteral("ToolsZYVOptions"), parent),
      page_(page)
{
    setToolTip(tr("ZYV Options"));
    setStatusTip(tr("Edit options for ZYV applications"));
    // On macOS, Qt moves an action with this role into the application menu.
    setMenuRole(QAction::PreferencesRole);
}

// Fills recorded_, the baseline onApplySettings compares with. A setting compared there has to be
// recorded here too, or its change would be missed or seen again on a later Apply.
void TLToolsZYVOptionsAction::captureCurrentSettings()
{
    const SettingsManager* settings = SettingsManager::instance();
    recorded_.showTransformerVersion = settings->getShowTransformerVersion();
    recorded_.showTransformerFileName = settings->getShowTransformerFileName();
    recorded_.truncation = int(TLSettingsMgr::getTextTruncationMethod());
    recorded_.filledBookmarks = SettingsManager::getFilledBookmarks();
    // The default colour belongs to a theme, so this records the one of the theme active now;
    // switching to a theme with a different default shows up as a colour change.
    recorded_.annotationColour = SettingsManager::getDefaultAnnotationColor(SettingsManager::getActiveTheme());
    recorded_.workspaceFont = TLSettingsMgr::workspaceFont();
    recorded_.annotationFont = TLSettingsMgr::annotationFont();
    recorded_.embeddedSearch = TLSettingsMgr::getEmbeddedWorkspaceSearch();
    recorded_.sharedResources = TLSettingsMgr::getSharedResourcesPath();
    recorded_.connectionStyle = TLSettingsMgr::getConnectionStyle();
    recorded_.bookmarkPalette = SettingsManager::getBookmarkPaletteName();
    recorded_.annotationMatchBookmark = SettingsManager::getAnnotationMatchBookmarkColor();
    recorded_.annotationMatchLink = SettingsManager::getAnnotationMatchLinkColor();
    recorded_.linkStyles = SettingsManager::getSettingString(SettingsManager::kLinkStylesKey, QString());
    recorded_.themeName = QZYVThemeSettings::instance() ? QZYVThemeSettings::instance()->themeName() : QString();
    recorded_.strokingTolerance = SettingsManager::getStrokingTolerance();
    recorded_.quarnisCompatibility = SettingsManager::getQuarnQuarnisCompatibilityAndVersion();
    recorded_.preferredPython = SettingsManager::getPreferredPythonVersionForWorkspace();
}

// Runs the dialog modally. The record is taken first, since an Apply can arrive while exec() runs,
// and context and dialog both live until it returns.
void TLToolsZYVOptionsAction::onTriggered()
{
    captureCurrentSettings();
    const ZYVOptions::OptionsContext context{setting_};
    std::unique_ptr<QDialog> dialog =
        ZYVOptions::showOptionsDialog(tlcommand::dialogParent(), page_, ZYVOptions::Workspace, &context);
    if (!dialog)
        return;
    // A dialog of another class is still shown, but its changes are not followed.
    if (auto* options = qobject_cast<ZYVOptionsDialog*>(dialog.get()))
        connect(options, &ZYVOptionsDialog::settingsApplied, this, &TLToolsZYVOptionsAction::onApplySettings);
    dialog->exec();
}

// Handles one Apply. The order matters where one step feeds another: the active theme is updated
// before colours are looked up by it, and connections take their styles before annotations copy
// connection colours. Window, document and view may each be missing, and a step that needs one is
// then skipped; the closing capture runs regardless.
void TLToolsZYVOptionsAction::onApplySettings()
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    TLSuperDoc* super = tlcommand::activeDocument();
    TLSuperDocView* view = window ? window->superView() : nullptr;
    const SettingsManager* settings = SettingsManager::instance();
    bool refreshDocks = false;
    bool workspaceChanged = false;

    // 1. The log's font.
    if (window && window->getLogDialog())
        window->getLogDialog()->updateFont();

    // 2. The navigator's search, embedded or in a dialog.
    const bool embedded = TLSettingsMgr::getEmbeddedWorkspaceSearch();
    if (embedded != recorded_.embeddedSearch) {
        if (auto* navigator = window ? window->findChild<TLNavigatorView*>() : nullptr)
            navigator->onEmbedSearchChanged(embedded);
        if (view && view->activeDocument())
            view->activeDocument()->search(QString());
        refreshDocks = true;
    }

    // 3. The theme; the dark appearance of the default theme is no theme of its own.
    const QString theme = SettingsManager::updateActiveTheme();
    // The active theme was updated above whether or not this applies. A switch between two other
    // themes calls setThemeName, while one to or from the dark appearance skips it.
    if (QZYVThemeSettings* themes = QZYVThemeSettings::instance();
        themes && theme != recorded_.themeName && theme != SettingsManager::kDarkModeThemeName
        && recorded_.themeName != SettingsManager::kDarkModeThemeName)
        themes->setThemeName(theme);

    // 4, 5. The canvas's fonts, once for either font, and how long texts are cut.
    TLCanvas* canvas = window ? window->currentCanvas() : nullptr;
    TLGUITheme* canvasTheme = canvas && canvas->sceneController() ? canvas->sceneController()->theme() : nullptr;
    if (canvasTheme
        && (TLSettingsMgr::workspaceFont() != recorded_.workspaceFont
            || TLSettingsMgr::annotationFont() != recorded_.annotationFont))
        canvasTheme->updateCanvasFont();
    if (canvasTheme && int(TLSettingsMgr::getTextTruncationMethod()) != recorded_.truncation)
        canvasTheme->updateElideMode();

    // 6. The transformers of a new shared folder join the catalogue.
    const QString shared = TLSettingsMgr::getSharedResourcesPath();
    // The gallery is reloaded for a changed path even if it is empty or has no transformers
    // subfolder; an existing subfolder is loaded into the catalogue before that. For /data/shared
    // the subfolder is /data/shared/transformers.
    if (shared != recorded_.sharedResources) {
        const QString folder = QDir(shared).filePath(QStringLiteral("transformers"));
        // An empty path needs its own test, because QDir takes it for the current directory.
        if (!shared.isEmpty() && QDir(folder).exists())
            TransformerMgr::instance().loadTransformersFromSubdirs(folder);
        QZYVTgUtilities::instance()->loadTransformers();
    }

    // 7, 8. How connections are drawn, and the connection styles.
    const int style = TLSettingsMgr::getConnectionStyle();
    if (style != recorded_.connectionStyle && TLApp::instance_)
        TLApp::instance_->setObjectConnectionStyle(style);
    // The list is compared as its stored text, so a mere reformatting also starts the pass;
    // connections that already look right are left untouched by it. The |= makes the call even
    // when the flag is already set.
    if (SettingsManager::getSettingString(SettingsManager::kLinkStylesKey, QString()) != recorded_.linkStyles)
        workspaceChanged |= applyChangedLinkStyles();

    // 9. The nodes that show the changed settings.
    TLObjProps::ObjectTypes types;
    const bool transformerSettings = settings->getShowTransformerVersion() != recorded_.showTransformerVersion
        || settings->getShowTransformerFileName() != recorded_.showTransformerFileName;
    if (SettingsManager::getFilledBookmarks() != recorded_.filledBookmarks)
        types |= TLObjProps::Bookmark;
    if (transformerSettings)
        types |= TLObjProps::Transformer;
    // One kind of change is sent to all the collected nodes. Switching filled bookmarks alone
    // sends CacheStateModified to bookmarks; changing the version display as well sends
    // PropertiesModified to bookmarks and transformers.
    const TLObjProps::Modifications kind =
        transformerSettings ? TLObjProps::PropertiesModified : TLObjProps::CacheStateModified;

    // 10. Annotation colours.
    if (!sameColour(SettingsManager::getDefaultAnnotationColor(SettingsManager::getActiveTheme()),
                    recorded_.annotationColour)
        || SettingsManager::getAnnotationMatchBookmarkColor() != recorded_.annotationMatchBookmark
        || SettingsManager::getAnnotationMatchLinkColor() != recorded_.annotationMatchLink)
        workspaceChanged |= applyChangeAnnotationSettings();

    // 11. Those nodes are told; transformers look at their validity again first.
    if (types && super) {
        for (TLDoc* doc : super->documents()) {
            if (!doc)
                continue;
            for (TLNode* node : doc->getNodes(types)) {
                if (auto* transformer = dynamic_cast<TLTransformerNode*>(node))
                    transformer->revalidate();
                node->notifyOfChange(kind);
            }
        }
    }

    // 12. A workspace never saved takes the new stroking tolerance.
    const double tolerance = SettingsManager::getStrokingTolerance();
    TLDoc* active = view ? view->activeDocument() : nullptr;
    if (active && super && super->pathName().isEmpty() && active->hasParameter(kStrokeMaxDeviation)
        && tolerance != recorded_.strokingTolerance) {
        // Six significant digits: 0.001 becomes "0.001" and 0.00001 becomes "1e-05". The
        // comparison below is on this text, so an equal number written differently counts as a
        // change.
        const QString value = QString::number(tolerance, 'g', 6);
        if (active->getParameterValue(kStrokeMaxDeviation) != value) {
            active->setParameterValue(kStrokeMaxDeviation, value);
            workspaceChanged = true;
        }
        refreshDocks = true;
    }

    // 13. Always: the recovery timer, the recent files and the start page.
    if (super)
        super->recoveryManager().resetRecoveryTimer(true);
    if (window) {
        window->updateRecentFileList();
        if (view)
            view->refreshStartView();
    }

    // 14. The bookmark palette.
    if (SettingsManager::getBookmarkPaletteName() != recorded_.bookmarkPalette && active)
        workspaceChanged |= applyChangeBookmarkPalette();

    // 15, 16. The engine's worker processes hear of the GIS and Python settings.
    const QString quarnis = SettingsManager::getQuarnQuarnisCompatibilityAndVersion();
    if (quarnis != recorded_.quarnisCompatibility) {
        ui::cmd::notifyWorkerProcessesGlobalStateChanged();
        ui::core::setQuarnQuarnisCompatibilityForZYVSession(quarnis);
    }
    if (SettingsManager::getPreferredPythonVersionForWorkspace() != recorded_.preferredPython)
        ui::cmd::notifyWorkerProcessesGlobalStateChanged();

    // Changes to the workspace's objects are no undo steps, but they are unsaved changes.
    if (workspaceChanged && super)
        super->operationStack().setModified(true);

    // 17, 18.
    if (refreshDocks && window)
        window->refreshDockWidgets();
    // The applied values become the new baseline. Without this, a second Apply in the same dialog
    // would repeat the steps, and setting an option back to its first value would go unnoticed.
    captureCurrentSettings();
}

// Brings the connections of all documents in line with the style list and returns whether one
// changed. Connections naming a style in the list take its current look; those naming a deleted
// style take the default if the user agrees.
bool TLToolsZYVOptionsAction::applyChangedLinkStyles()
{
    TLSuperDoc* super = tlcommand::activeDocument();
    if (!super)
        return false;
    const QString text = SettingsManager::getSettingString(SettingsManager::kLinkStylesKey, QString());
    bool ok = true;
    // The parsed list is thrown away; this call just tells whether the text can be read. Blank
    // text is not parsed and counts as readable.
    if (!text.trimmed().isEmpty())
        SettingsManager::fromJsonLinkStyles(text, &ok);
    if (!ok) {
        // A list nobody can read deletes nothing: the connections keep their styles.
        if (TLApp::instance_)
            TLApp::instance_->logMessage(tr("The connection style list in the settings could not be read; the "
                                            "connections keep their styles."),
                                         ui::core::LogLevel::kWarning);
        return false;
    }
    const QList<ui::core::LinkStyle> styles = SettingsManager::getLinkStyles();
    const ui::core::LinkStyle fallback = SettingsManager::getDefaultLinkStyle();
    // Kept outside the document loop, so one answer serves the whole workspace. With three
    // connections of a deleted style Old, the first raises the question and the other two reuse
    // the answer; after No, all three keep their style.
    QHash<QString, bool> answers; // per deleted style name: set its connections to the default style
    bool changed = false;
    for (TLDoc* doc : super->documents()) {
        if (!doc)
            continue;
        for (TLFeatLink* link : doc->featureLinks()) {
            const QString name = link->linkStyleName();
            if (name.isEmpty())
                continue;
            ui::core::LinkStyle style;
            if (!SettingsManager::matchingLinkStyle(styles, name, style)) {
                if (!answers.contains(name))
                    answers.insert(name,
                                   ask(tr("Connection Style Removed"),
                                       tr("Connection was found with style '%0' that has been deleted from the "
                                          "connection style list.  Do you wish to set ALL connections with this "
                                          "style to the default style? ")
                                           .replace(QLatin1String("%0"), name)));
                if (!answers.value(name))
                    continue;
                style = fallback;
            }
            if (drawnAs(link, style))
                continue;
            link->setLinkStyle(style);
            changed = true;
        }
    }
    return changed;
}

// Moves bookmarks to the palette now set and returns whether one changed. A bookmark whose entry
// name exists in that palette takes the colour of that name; colours for others come in turn from
// getNextPaletteColour.
bool TLToolsZYVOptionsAction::applyChangeBookmarkPalette()
{
    TLSuperDoc* super = tlcommand::activeDocument();
    if (!super)
        return false;
    const QList<ui::core::PaletteColor> palette = SettingsManager::getDefaultBookmarkPalette();
    // The palette entry of a colour that getNextPaletteColour gave, for its name.
    const auto entryName = [&palette](const QColor& colour) {
        // The light colour is what is compared, and the first match wins. A colour outside the
        // palette gives an empty name, which is how this method recognises custom colours.
        for (const ui::core::PaletteColor& entry : palette)
            if (entry.light.toQColor() == colour)
                return entry.name;
        return QString();
    };
    bool asked = false;
    bool overwrite = false;
    // The colour last given out, starting as an invalid QColor. It is carried across documents and
    // also updated by name matches, so the next pick continues from the new colour of the bookmark
    // before.
    QColor previous;
    bool changed = false;
    const auto take = [&changed](TLBookmarkNode* bookmark, const ui::core::Colour<int>& colour, const QString& name) {
        // Both have to match: the same colour under another entry name is still a change to store.
        if (sameColour(bookmark->colourValue(), colour) && bookmark->paletteColourName() == name)
            return;
        bookmark->setColour(colour, name);
        changed = true;
    };
    for (TLDoc* doc : super->documents()) {
        if (!doc)
            continue;
        for (TLBookmarkNode* bookmark : doc->bookmarkNodes()) {
            const QString name = bookmark->paletteColourName();
            ui::core::Colour<int> colour;
            if (!name.isEmpty() && SettingsManager::matchingPaletteColor(palette, name, colour)) {
                // The same entry in the new palette.
                take(bookmark, colour, name);
                previous = colour.toQColor();
                continue;
            }
            if (name.isEmpty() && !(asked && overwrite))
                continue; // a colour of the user's own stays unless the user said to overwrite
            if (!name.isEmpty() && !asked) {
                overwrite = ask(tr("Apply Bookmark Palette"),
                                tr("Bookmark with a custom color was found in this workspace.  Do you wish to "
                                   "overwrite custom bookmark colors with colors from the new bookmark palette? "));
                asked = true;
            }
            const QColor next = TLBookmarkNode::getNextPaletteColour(previous);
            take(bookmark, ui::core::Colour<int>::fromQColorI(next), entryName(next));
            previous = next;
        }
    }
    return changed;
}

// Gives annotations without a custom colour the default that annotationDefault() works out, and
// returns whether one changed. Custom colours are left as they are.
bool TLToolsZYVOptionsAction::applyChangeAnnotationSettings()
{
    TLSuperDoc* super = tlcommand::activeDocument();
    if (!super)
        return false;
    bool changed = false;
    for (TLDoc* doc : super->documents()) {
        if (!doc)
            continue;
        for (TLNode* node : doc->getNodes(TLObjProps::Annotation)) {
            // The cast is to the base class, so plain comments among the nodes are handled along
            // with anchored annotations.
            auto* note = dynamic_cast<TLCommentNode*>(node);
            if (!note || note->customColour())
                continue;
            const ui::core::Colour<int> colour = annotationDefault(note);
            // An equal colour alone is no reason to skip: a note that shows the default without
            // having it stored still gets it written.
            if (note->hasStoredProperty(TLObjProps::ColourProperty) && sameColour(note->colourValue(), colour))
                continue;
            note->setColour(colour, false);
            changed = true;
        }
    }
    return changed;
}

#include "moc_tltoolszyvoptionsaction.cpp"
