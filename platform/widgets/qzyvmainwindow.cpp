/*
 * Saves and restores a main window's arrangement, either as one byte array or as separate settings
 * entries. The byte arrays nest: a complete state wraps a full state and the dock arrangement, and
 * a full state wraps Qt's geometry and its tool bar and dock state. The settings route uses one
 * group per window and a flag that marks a restore in progress. saveDockLayout() gives an empty
 * array here, which the other methods take to mean no dock arrangement.
 */
#include "widgets/qzyvmainwindow.h"

#include "telemetry/tracer.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaccounttoolbutton.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDockWidget>
#include <QIODevice>
#include <QToolBar>

namespace {

// Marks a full-state byte array, so that foreign data is refused before Qt reads it.
constexpr quint32 kFullStateMagic = 0x5A59564D; // "ZYVM"
// Stamped on both kinds of byte array and passed to saveState() in the full state, so raising it
// makes all earlier arrays unreadable, the named layouts of QZYVLayoutActionHolder included.
constexpr quint32 kFullStateVersion = 1;

// Entry names within the window's settings group. A new one must also join the lists in
// restoreWindowState() and resetWindowLayout() that remove them.
const QString kPositionKey = QStringLiteral("Main Window Position");
const QString kLayoutKey = QStringLiteral("Main Window Layout");
const QString kFullLayoutKey = QStringLiteral("Main Window Full Layout");
const QString kSavedBuildKey = QStringLiteral("Main Window Saved Build");
const QString kRestoringKey = QStringLiteral("_RestoringWindowState_");

// Marks a complete-state byte array (full state and dock arrangement).
constexpr quint32 kCompleteStateMagic = 0x5A59564C; // "ZYVL"

// A state of two parts behind its mark and version.
QByteArray packWindowState(quint32 magic, const QByteArray& first, const QByteArray& second)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // Each part is preceded by its length, so parts of 10 and 3 bytes give 4 + 4 + (4 + 10) + (4 +
    // 3) = 29 bytes.
    stream << magic << kFullStateVersion << first << second;
    return data;
}

// Reads back what packWindowState wrote; false for anything else (another mark or version, or cut short).
bool unpackWindowState(const QByteArray& state, quint32 magic, QByteArray* first, QByteArray* second)
{
    QDataStream stream(state);
    quint32 readMagic = 0;
    quint32 version = 0;
    // Everything is read before anything is checked, so after a false result the two outputs may
    // hold data that callers must not use. The separate marks keep a full state from being taken
    // for a complete one.
    stream >> readMagic >> version >> *first >> *second;
    return stream.status() == QDataStream::Ok && readMagic == magic && version == kFullStateVersion;
}

} // namespace

const QString QZYVMainWindow::kPerspectiveDefault = QStringLiteral("Default");
const QString QZYVMainWindow::kPerspectiveRegular = QStringLiteral("Regular");
const QString QZYVMainWindow::kPrivateLayouts = QStringLiteral("Private Layouts");

QZYVMainWindow::QZYVMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) { }

QZYVMainWindow::~QZYVMainWindow() = default;

QByteArray QZYVMainWindow::saveFullState() const
{
    return packWindowState(kFullStateMagic, saveGeometry(), saveState(int(kFullStateVersion)));
}

bool QZYVMainWindow::restoreFullState(const QByteArray& state)
{
    QByteArray geometry;
    QByteArray layout;
    if (!unpackWindowState(state, kFullStateMagic, &geometry, &layout))
        return false;
    const bool geometryRestored = restoreGeometry(geometry);
    // Runs even when the geometry was refused: each result is stored first, so && cannot skip a
    // step.
    const bool layoutRestored = restoreState(layout, int(kFullStateVersion));
    return geometryRestored && layoutRestored;
}

QString QZYVMainWindow::windowStateGroup() const
{
    // A window named "Editor" uses "Window States/Editor"; unnamed windows share "Window
    // States/MainWindow".
    return QStringLiteral("Window States/") + (objectName().isEmpty() ? QStringLiteral("MainWindow") : objectName());
}

void QZYVMainWindow::saveWindowState()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const QString group = windowStateGroup();
    settings->setValue(group + QLatin1Char('/') + kPositionKey, saveGeometry());
    // Uses Qt's default state version, unlike saveFullState(); restoreWindowState() must read it
    // with the same default.
    settings->setValue(group + QLatin1Char('/') + kLayoutKey, saveState());
    const QByteArray docks = saveDockLayout();
    // An empty arrangement removes the entry, or an older one would be restored beside the newer
    // geometry.
    if (docks.isEmpty())
        settings->remove(group + QLatin1Char('/') + kFullLayoutKey);
    else
        settings->setValue(group + QLatin1Char('/') + kFullLayoutKey, docks);
    settings->setValue(group + QLatin1Char('/') + kSavedBuildKey, QCoreApplication::applicationVersion());
}

bool QZYVMainWindow::restoreWindowState()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const QString group = windowStateGroup();
    const QVariant geometry = settings->value(group + QLatin1Char('/') + kPositionKey);
    const QVariant layout = settings->value(group + QLatin1Char('/') + kLayoutKey);
    // A first start has no entries, and the invalid values end here before the flag is set.
    if (geometry.typeId() != QMetaType::QByteArray || layout.typeId() != QMetaType::QByteArray)
        return false;
    // A restore that never finished (the program died in it) leaves the flag behind: that state is not
    // tried again, the window keeps its default arrangement.
    const QString restoring = group + QLatin1Char('/') + kRestoringKey;
    if (settings->value(restoring).toBool()) {
        qWarning("The saved window layout was dropped: restoring it did not finish last time");
        for (const QString& key : {kPositionKey, kLayoutKey, kFullLayoutKey, kSavedBuildKey, kRestoringKey})
            settings->remove(group + QLatin1Char('/') + key);
        return false;
    }
    // Must be set before the first restore call and removed after the last, with no return in
    // between. A restore that merely fails still clears it and is tried again next time; only one
    // that never gets to the end is dropped.
    settings->setValue(restoring, true);
    // restoreGeometry checks its data and changes nothing when it is not a geometry.
    const bool geometryRestored = restoreGeometry(geometry.toByteArray());
    const bool layoutRestored = restoreState(layout.toByteArray());
    bool docksRestored = true;
    const QVariant docks = settings->value(group + QLatin1Char('/') + kFullLayoutKey);
    // A missing dock entry counts as success, but an entry of the wrong type or one that
    // restoreDockLayout() refuses does not.
    if (docks.isValid())
        docksRestored = docks.typeId() == QMetaType::QByteArray && restoreDockLayout(docks.toByteArray());
    settings->remove(restoring);
    // A window already shown has applied the bars of the current layout: they hold over the state of the
    // last session too.
    if (isVisible()) {
        const QString layout =
            ui::core::SettingsManager::getSettingString(ui::core::SettingsManager::kWindowLayoutNameKey, QString());
        if (!layout.isEmpty())
            Q_EMIT restoreLayoutActions(layout);
    }
    return geometryRestored && layoutRestored && docksRestored;
}

QByteArray QZYVMainWindow::saveCompleteState() const
{
    return packWindowState(kCompleteStateMagic, saveFullState(), saveDockLayout());
}

bool QZYVMainWindow::restoreCompleteState(const QByteArray& state)
{
    QByteArray full;
    QByteArray docks;
    if (!unpackWindowState(state, kCompleteStateMagic, &full, &docks))
        return false;
    const bool fullRestored = restoreFullState(full);
    // An empty dock part leaves the docks as the full state arranged them.
    const bool docksRestored = docks.isEmpty() || restoreDockLayout(docks);
    return fullRestored && docksRestored;
}

// Call this once the window is built and before restoreWindowState(); otherwise a reset returns to
// the restored arrangement and not to the default one.
void QZYVMainWindow::rememberDefaultLayout()
{
    defaultLayout_ = saveCompleteState();
}

void QZYVMainWindow::resetWindowLayout()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const QString group = windowStateGroup();
    for (const QString& key : {kPositionKey, kLayoutKey, kFullLayoutKey, kSavedBuildKey, kRestoringKey})
        settings->remove(group + QLatin1Char('/') + key);
    // Without a remembered default only the settings are cleared and the window stays as it is.
    if (!defaultLayout_.isEmpty())
        restoreCompleteState(defaultLayout_);
}

QByteArray QZYVMainWindow::saveDockLayout() const
{
    return {};
}

bool QZYVMainWindow::restoreDockLayout(const QByteArray& state)
{
    // An empty state needs no work and succeeds; any other data is refused, as nothing here can
    // apply it.
    return state.isEmpty();
}

void QZYVMainWindow::sendLayoutStats() const
{
    QStringList docks;
    for (const QDockWidget* dock : findChildren<QDockWidget*>()) {
        // isHidden() asks about the dock itself, so a dock still counts while its window is not
        // shown.
        if (!dock->isHidden())
            docks.append(dock->objectName());
    }
    // Sorted so that the same set of docks gives the same text whatever the order of the children.
    docks.sort();
    int toolBars = 0;
    for (const QToolBar* toolBar : findChildren<QToolBar*>()) {
        if (!toolBar->isHidden())
            ++toolBars;
    }
    getTracer()
        ->startSpan(QStringLiteral("application"))
        ->addEvent(QStringLiteral("layout"),
                   {{QStringLiteral("docks"), docks.join(QLatin1Char(','))},
                    {QStringLiteral("dock_count"), qint64(docks.size())},
                    {QStringLiteral("toolbar_count"), qint64(toolBars)},
                    {QStringLiteral("maximized"), isMaximized()},
                    {QStringLiteral("full_screen"), isFullScreen()}});
}

void QZYVMainWindow::restoreFocus()
{
    if (centralWidget())
        centralWidget()->setFocus(Qt::OtherFocusReason);
}

QToolBar* QZYVMainWindow::mainToolBar() const
{
    // Tool bars nested in other widgets are left out. The account tool bar is a direct child too,
    // so the main one has to come before it.
    const QList<QToolBar*> toolBars = findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    return toolBars.isEmpty() ? nullptr : toolBars.first();
}

void QZYVMainWindow::showToolBar(bool show)
{
    if (QToolBar* toolBar = mainToolBar())
        toolBar->setVisible(show);
}

bool QZYVMainWindow::toolBarVisible() const
{
    const QToolBar* toolBar = mainToolBar();
    return toolBar && !toolBar->isHidden();
}

QZYVAccountToolButton* QZYVMainWindow::setupZYVAccountToolbutton()
{
    // Later calls return the same button, so the window gets one account tool bar.
    if (accountButton_)
        return accountButton_;
    accountToolBar_ = new QToolBar(tr("Account"), this);
    // Qt's saveState() and restoreState() identify tool bars by object name.
    accountToolBar_->setObjectName(QStringLiteral("ZYVAccountToolBar"));
    accountButton_ = new QZYVAccountToolButton(accountToolBar_);
    accountToolBar_->addWidget(accountButton_);
    addToolBar(accountToolBar_);
    return accountButton_;
}

void QZYVMainWindow::showZYVAccountToolbar()
{
    // Null until setupZYVAccountToolbutton() has run; showing or hiding does nothing before that.
    if (accountToolBar_)
        accountToolBar_->show();
}

void QZYVMainWindow::hideZYVAccountToolbar()
{
    if (accountToolBar_)
        accountToolBar_->hide();
}

void QZYVMainWindow::onSystemNotificationClicked()
{
    // show() alone would leave a minimised window minimised.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

#include "moc_qzyvmainwindow.cpp"
