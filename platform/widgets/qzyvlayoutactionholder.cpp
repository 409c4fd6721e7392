/*
 * Keeps named window states as one map under a single settings key and mirrors its names in the
 * menu and the two submenus. Saving, opening and removing each read the map afresh from the
 * settings, so the object holds no copy. A change goes through store(), which writes the whole map
 * back and rebuilds the entries before the signal is sent. Opening a layout touches the window
 * alone.
 */
#include "widgets/qzyvlayoutactionholder.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmainwindow.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QVariantMap>

QZYVLayoutActionHolder::QZYVLayoutActionHolder(int application, QZYVMainWindow* window, const QString& group,
                                               QMenu* menu)
    : QObject(window), application_(application), window_(window), group_(group), menu_(menu)
{
    saveMenu_ = new QMenu(tr("&Save Layout"), menu);
    saveMenu_->setObjectName(QStringLiteral("SaveLayoutMenu"));
    deleteMenu_ = new QMenu(tr("&Delete Layout"), menu);
    deleteMenu_->setObjectName(QStringLiteral("DeleteLayoutMenu"));
    // Comes last because the rebuild fills both submenus, which must exist by then. Placing them
    // in the menu is left to the caller.
    loadLayoutsFromSettings();
}

QZYVLayoutActionHolder::~QZYVLayoutActionHolder() = default;

// Group "Layouts" and window "Editor" give "Layouts/Editor"; an unnamed or destroyed window gives
// "Layouts/MainWindow". Set the object name before making the holder, or the layouts are looked up
// under another key.
QString QZYVLayoutActionHolder::settingsKey() const
{
    const QString name = window_ && !window_->objectName().isEmpty() ? window_->objectName()
                                                                      : QStringLiteral("MainWindow");
    return group_ + QLatin1Char('/') + name;
}

// Filters only the returned copy, but the next store() writes that copy back, so the entries
// skipped here then leave the settings too.
QVariantMap QZYVLayoutActionHolder::storedLayouts() const
{
    QVariantMap layouts = ui::core::SettingsManager::instance()->value(settingsKey()).toMap();
    // Entries that are no state at all are not offered.
    for (auto it = layouts.begin(); it != layouts.end();) {
        if (it.key().isEmpty() || it.value().typeId() != QMetaType::QByteArray)
            it = layouts.erase(it);
        else
            ++it;
    }
    return layouts;
}

void QZYVLayoutActionHolder::store(const QVariantMap& layouts)
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    if (layouts.isEmpty())
        settings->remove(settingsKey());
    else
        settings->setValue(settingsKey(), layouts);
    rebuildEntries();
}

QStringList QZYVLayoutActionHolder::layoutNames() const
{
    return storedLayouts().keys(); // QVariantMap keeps its keys sorted
}

void QZYVLayoutActionHolder::loadLayoutsFromSettings()
{
    rebuildEntries();
}

bool QZYVLayoutActionHolder::saveLayout(const QString& name)
{
    // " Wide " is stored as "Wide"; openLayout() and removeLayout() compare the name exactly as
    // given.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !window_)
        return false;
    QVariantMap layouts = storedLayouts();
    layouts.insert(trimmed, window_->saveCompleteState());
    store(layouts);
    Q_EMIT layoutSaved(trimmed);
    return true;
}

bool QZYVLayoutActionHolder::openLayout(const QString& name)
{
    const QVariantMap layouts = storedLayouts();
    const auto it = layouts.constFind(name);
    if (it == layouts.constEnd() || !window_ || !window_->restoreCompleteState(it->toByteArray()))
        return false;
    Q_EMIT layoutOpened(name);
    return true;
}

bool QZYVLayoutActionHolder::removeLayout(const QString& name)
{
    QVariantMap layouts = storedLayouts();
    // remove() returns the number of entries taken out, so an unknown name gives 0 and neither
    // writes nor signals.
    if (!layouts.remove(name))
        return false;
    store(layouts);
    Q_EMIT layoutRemoved(name);
    return true;
}

void QZYVLayoutActionHolder::saveNewLayout()
{
    const QString title = tr("Save Layout");
    const QString label = tr("Layout name:");
    QString name;
    if (QZYVInteraction::isTestMode()) {
        QZYVInteractionRecord request;
        request.kind = QStringLiteral("prompt");
        request.title = title;
        request.text = label;
        name = QZYVInteraction::ask(request);
    } else {
        bool ok = false;
        name = QInputDialog::getText(window_, title, label, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
    }
    // An empty answer needs no check here, as saveLayout() refuses it.
    saveLayout(name);
}

void QZYVLayoutActionHolder::rebuildEntries()
{
    // The menu may hold actions of others, so only the entries listed here are deleted from it;
    // the submenus are filled here alone and can be cleared whole.
    qDeleteAll(entries_);
    entries_.clear();
    saveMenu_->clear();
    deleteMenu_->clear();

    QAction* saveNew = saveMenu_->addAction(tr("&New Layout..."));
    saveNew->setObjectName(QStringLiteral("SaveNewLayout"));
    connect(saveNew, &QAction::triggered, this, &QZYVLayoutActionHolder::saveNewLayout);

    const QStringList names = layoutNames();
    if (!names.isEmpty())
        saveMenu_->addSeparator();
    for (const QString& name : names) {
        // "&" in a name is shown, not taken as a mnemonic.
        QString shown = name;
        // "R&D" is shown as "R&&D", while the lambdas capture the unchanged name, which is the key
        // in the map.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (menu_) {
            auto* open = new QAction(shown, menu_);
            open->setObjectName(QStringLiteral("OpenLayout"));
            connect(open, &QAction::triggered, this, [this, name] { openLayout(name); });
            // Before the save and delete submenus once the window has placed them.
            QAction* before = menu_->actions().contains(saveMenu_->menuAction()) ? saveMenu_->menuAction() : nullptr;
            // With a null position insertAction() appends the entry at the end.
            menu_->insertAction(before, open);
            entries_.append(open);
        }
        QAction* overwrite = saveMenu_->addAction(shown);
        connect(overwrite, &QAction::triggered, this, [this, name] { saveLayout(name); });
        QAction* remove = deleteMenu_->addAction(shown);
        connect(remove, &QAction::triggered, this, [this, name] { removeLayout(name); });
    }
    deleteMenu_->setEnabled(!names.isEmpty());
}

#include "moc_qzyvlayoutactionholder.cpp"
