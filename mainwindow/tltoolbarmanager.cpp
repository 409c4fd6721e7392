/*
 * Supplies the toolbar's default layout and carries a user's stored layout over from older
 * settings keys. loadSettings() takes the newest key present, runs the migration for its age and
 * stores the result under the first key. The migrations form a chain, each making its own change
 * and then calling the next newer one. A layout is a list of command ids in which an empty id
 * separates groups.
 */
#include "mainwindow/tltoolbarmanager.h"

#include "uicore/settingsmanager.h"

#include <QStringList>

#include <algorithm>

// Newest first, and the positions matter: loadSettings() picks the migration by index, so a key
// added at the front shifts all its case numbers.
const QStringList& TLToolBarManager::layoutKeys()
{
    static const QStringList keys{QStringLiteral("Toolbar20262Plus"), QStringLiteral("Toolbar20251Plus"),
                                  QStringLiteral("Toolbar2025Plus"), QStringLiteral("Toolbar2023Plus"),
                                  QStringLiteral("Toolbar2016Plus")};
    return keys;
}

TLToolBarManager::TLToolBarManager(QObject* parent) : QZYVToolBarManager(parent)
{
    // The user's own layout is kept under the newest key.
    connect(this, &QZYVToolBarManager::toolBarLayoutCustomised, this, [](const QList<QString>& layout) {
        if (ui::core::SettingsManager* settings = ui::core::SettingsManager::instance())
            settings->setValue(ui::core::kStatValNumber, layoutKeys().first(), QStringList(layout));
    });
}

QList<QString> TLToolBarManager::defaultToolBarLayout() const
{
    // Adding a command here reaches only users without a stored layout; the others get it through
    // a migration step.
    const QString sep;
    return {
        // file
        QStringLiteral("FileNew"), QStringLiteral("FileOpen"), QStringLiteral("FileSave"), sep,
        // run
        QStringLiteral("FileRun"), QStringLiteral("InspectionRunWithFullInspection"), sep,
        // edit
        QStringLiteral("EditUndo"), QStringLiteral("EditRedo"), sep,
        // view
        QStringLiteral("ViewActionMode"), QStringLiteral("ViewPanMode"), QStringLiteral("ViewZoomInMode"),
        QStringLiteral("ViewZoomOutMode"), QStringLiteral("ViewZoomLevel"), QStringLiteral("ViewZoomExtents"),
        QStringLiteral("ViewMaximizeCanvas"), sep,
        // insert
        QStringLiteral("ReadersAddReader"), QStringLiteral("WritersAddWriter"),
        QStringLiteral("TransformersAddTransformer"), QStringLiteral("NodeAddAnnotationNode"),
        QStringLiteral("InsertBookmark"), QStringLiteral("InsertLoop"), sep,
        // align
        QStringLiteral("ToolsAlignCentersHorizontally"), QStringLiteral("ToolsAlignCentersVertically"), sep,
        // server
        QStringLiteral("FileServerDeploymentAction"), QStringLiteral("FileServerPublish"),
        QStringLiteral("FileServerRepublish"), QStringLiteral("FileServerDownload"), sep,
        // assistant
        QStringLiteral("ViewShowAIChat"),
    };
}

void TLToolBarManager::migrateFrom2023(QList<QString>& layout)
{
    const QString chat = QStringLiteral("ViewShowAIChat");
    if (!layout.contains(chat)) {
        // A separator is added only if the layout has commands and does not end with one already.
        // A list ending in "FileServerDownload" gets an empty id and then the chat command.
        if (!layout.isEmpty() && !layout.last().isEmpty())
            layout.append(QString());
        layout.append(chat);
    }
    migrateFrom2025(layout);
}

void TLToolBarManager::migrateFrom2025(QList<QString>& layout)
{
    const QString caching = QStringLiteral("InspectionRunWithFullInspection");
    if (!layout.contains(caching)) {
        // Placed right behind the run command. A layout from which the user removed that command
        // is left as it is.
        const qsizetype run = layout.indexOf(QStringLiteral("FileRun"));
        if (run >= 0)
            layout.insert(run + 1, caching);
    }
    migrateFrom2025_1(layout);
}

// The last link of the chain, so older layouts pass through here too. The loop command goes behind
// the bookmark command and is left out if there is none.
void TLToolBarManager::migrateFrom2025_1(QList<QString>& layout)
{
    const QString loop = QStringLiteral("InsertLoop");
    if (layout.contains(loop))
        return;
    const qsizetype bookmark = layout.indexOf(QStringLiteral("InsertBookmark"));
    if (bookmark >= 0)
        layout.insert(bookmark + 1, loop);
}

void TLToolBarManager::migrateFrom2016(QList<QString>& layout)
{
    const QString connection = QStringLiteral("FileServerDeploymentAction");
    if (!layout.contains(connection)) {
        static const QStringList server{QStringLiteral("FileServerPublish"), QStringLiteral("FileServerRepublish"),
                                        QStringLiteral("FileServerDownload")};
        // Finds the first of the three server commands, whichever the user has placed foremost;
        // the new command goes in front of it.
        const auto first = std::find_if(layout.begin(), layout.end(),
                                        [](const QString& id) { return server.contains(id); });
        if (first != layout.end()) {
            // Inserting invalidates the iterator, so it is not used after this. The four commands
            // below are dropped only along with this insertion; a layout that has no server
            // command, or has the connection already, keeps them.
            layout.insert(first, connection);
            for (const char* dropped : {"ToolsAutolayout", "EditNodeCut", "EditNodeCopy", "EditPaste"})
                layout.removeAll(QString::fromLatin1(dropped));
        }
    }
    migrateFrom2023(layout);
}

void TLToolBarManager::loadSettings()
{
    using ui::core::SettingsManager;
    QList<QString> layout = defaultToolBarLayout();
    const SettingsManager* settings = SettingsManager::instance();
    const QStringList& keys = layoutKeys();
    qsizetype found = -1;
    // The first hit is the newest layout. Without settings the loop does not run, and found stays
    // -1 with the default layout in place.
    for (qsizetype i = 0; settings && i < keys.size(); ++i) {
        if (settings->contains(keys.at(i))) {
            found = i;
            break;
        }
    }
    if (found >= 0)
        layout = SettingsManager::getSettingStringList(keys.at(found), layout);
    // The cases are indexes into layoutKeys(). For example, 3 is "Toolbar2023Plus": its layout
    // gains the chat, caching and loop commands as far as they are missing. Index 0 is current and
    // -1 is the default, so neither is migrated.
    switch (found) {
    case 1:
        migrateFrom2025_1(layout);
        break;
    case 2:
        migrateFrom2025(layout);
        break;
    case 3:
        migrateFrom2023(layout);
        break;
    case 4:
        migrateFrom2016(layout);
        break;
    default:
        break;
    }
    // Once stored under the newest key, the layout is found at index 0 next time and no migration
    // runs again. Otherwise a command the user took out later would be put back at every start.
    // The default is stored as well when no key was found.
    if (found != 0) {
        if (SettingsManager* writable = SettingsManager::instance())
            writable->setValue(ui::core::kStatValNumber, keys.first(), QStringList(layout));
    }
    setToolBarLayout(layout);
}

QList<QString> getRunPopupMenu(const QString& submenuTitle)
{
    // The four partial runs carry the submenu title and the separator character in front of their
    // id; the other entries are plain ids. Empty strings divide the groups, as in the toolbar
    // layout.
    const QString inSubmenu = submenuTitle + QZYVToolBarManager::kToolbarMenuSeparatorChar;
    return {
        QStringLiteral("FileRun"),
        QStringLiteral("FileRerun"),
        inSubmenu + QStringLiteral("FileRunFrom"),
        inSubmenu + QStringLiteral("FileRunThis"),
        inSubmenu + QStringLiteral("FileRunTo"),
        inSubmenu + QStringLiteral("FileRunBetween"),
        QString(),
        QStringLiteral("InspectionRunWithFullInspection"),
        QStringLiteral("FilePromptAndRun"),
        QStringLiteral("ViewFeatureCounts"),
        QStringLiteral("InspectionRunTranslationWithInspection"),
        QStringLiteral("FileRunPerformanceProfiling"),
        QString(),
        QStringLiteral("IncompleteCacheHandlingStale"),
        QStringLiteral("IncompleteCacheHandlingUpToDate"),
    };
}

#include "moc_tltoolbarmanager.cpp"
