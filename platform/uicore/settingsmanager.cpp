/*
 * Keeps settings in INI files and serves them through one process-wide object. A read or write
 * works out the path of the store, lets openStore() open, reopen or refresh the QSettings object,
 * and then touches the key, all with mutex_ held. The store accessors and the helpers ending in
 * Locked rely on that lock and do not take it, because the mutex is not recursive. setValue() and
 * remove() sync to disk and emit settingChanged() once the lock is released. The typed getters go
 * through value() and fall back to the caller's default when conversion fails.
 */
#include "settingsmanager.h"

#include "colour.h"
#include "settingsnotifier.h"
#include "textutil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <cmath>
#include <optional>

namespace ui::core {

const QString SettingsManager::kTrellanApplicationName = QStringLiteral("ZYV Trellan");
const QString SettingsManager::kSuiteStoreName = QStringLiteral("ZYV");
const QString SettingsManager::kDeveloperModeGroup = QStringLiteral("DeveloperMode");

namespace {

bool isListType(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QStringList || type == QMetaType::QVariantList;
}

// Whether writing `next` over `current` leaves the same content in the store. Values read back from an
// INI file are texts, values written in this process keep their type until the file is read again, so
// texts and numbers compare by their text form ("5" and 5 are the same setting).
bool sameSettingContent(const QVariant& current, const QVariant& next)
{
    if (current.isValid() != next.isValid())
        return false;
    if (!current.isValid())
        return true;
    // Equal types use the variant's own comparison. Only mixed types reach the looser comparisons
    // below.
    if (current.metaType() == next.metaType())
        return current == next;
    // A one-item list and a plain text count as equal: "a" becomes the list {"a"} here. This check
    // must precede the text comparison, which does not suit lists of several items.
    if (isListType(current) || isListType(next))
        return current.toStringList() == next.toStringList();
    // The text forms must match exactly: the number 5 equals "5" but not "5.0", so the latter is
    // written again.
    if (current.canConvert<QString>() && next.canConvert<QString>())
        return current.toString() == next.toString();
    return false;
}

// Maps a store name to a file name that cannot leave the settings folder. "../x" first becomes
// ".._x" because the slash is replaced, then "_._x" because a leading dot is replaced too. An
// empty name falls back to the suite store's name.
QString safeFileName(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // isLetterOrNumber() also accepts letters outside ASCII, so the range test is what limits
        // the result to ASCII.
        const bool plain =
            (c.unicode() < 128 && c.isLetterOrNumber()) || c == u' ' || c == u'_' || c == u'-' || c == u'.';
        result += plain ? c : QChar(u'_');
    }
    if (result.startsWith(u'.'))
        result[0] = u'_';
    return result.isEmpty() ? SettingsManager::kSuiteStoreName : result;
}

// Has to run after sync(), which is what attempts the write and sets the status. A failure is only
// logged: the callers carry on and still send their notification.
void reportWriteFailure(const QSettings& store)
{
    if (store.status() != QSettings::NoError)
        qWarning("Settings could not be written to %s", qPrintable(store.fileName()));
}

// The stored value as a text, for the typed getters; nothing for a missing key or an unreadable value.
std::optional<QString> storedText(const QString& key)
{
    // value() takes the lock itself, so this helper and the typed getters built on it must not be
    // called with mutex_ held.
    const QVariant value = SettingsManager::instance()->value(key);
    if (!value.isValid())
        return std::nullopt;
    // An unquoted comma makes QSettings read a list. "1, 5" gives two items and cannot stand for a
    // single number or flag, so the getter's default applies; a list of one item is treated as
    // that item.
    if (isListType(value)) {
        const QStringList items = value.toStringList();
        if (items.size() != 1)
            return std::nullopt;
        return items.first();
    }
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

} // namespace

// Runs inside the initialisation of the static in instance(), so nothing called from here may call
// instance() again. The environment is read once; later changes to the flags go through the
// setters.
SettingsManager::SettingsManager()
{
    testMode_ = testModeFromEnvironment();
    nonInteractive_ = qEnvironmentVariable("ZYV_NON_INTERACTIVE") == QLatin1String("1");
    registerColourConversions();
}

SettingsManager::~SettingsManager() = default;

SettingsManager* SettingsManager::instance()
{
    // Never deleted: settings stay reachable from every static destructor and thread until exit, and
    // every write is already on disk.
    static SettingsManager* manager = new SettingsManager;
    return manager;
}

void SettingsManager::initFromAppArguments(int argc, const char* const* argv)
{
    static const QString kDeveloperParamOption = QStringLiteral("ZYV-DEVELOPER-PARAM");

    SettingsManager* manager = instance();
    QMutexLocker lock(&manager->mutex_);
    // Only the argument list starts afresh on a repeated call. Developer parameters from earlier
    // calls stay until they are overwritten or cleared.
    manager->appArguments_.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        manager->appArguments_ << argument;
        // The program path at index 0 is recorded but never parsed as an option.
        if (i == 0 || !argument.startsWith(u'-'))
            continue;
        const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = option.indexOf(u'=');
        if (equals < 0 || option.left(equals).toUpper() != kDeveloperParamOption)
            continue;
        // Only the first '=' after the option name splits name from value, so a value may contain
        // more of them: "--ZYV-DEVELOPER-PARAM=Foo=a=b" stores "a=b" under "Foo".
        const QString assignment = option.mid(equals + 1);
        const qsizetype nameEnd = assignment.indexOf(u'=');
        const QString name = assignment.left(nameEnd).trimmed();
        // Without a second '=' nameEnd is -1, and with an empty name it is 0; both are dropped.
        // "Foo=" passes and stores an empty value. A repeated name keeps the last value.
        if (nameEnd > 0 && !name.isEmpty())
            manager->developerParams_.insert(name, assignment.mid(nameEnd + 1));
    }
}

QStringList SettingsManager::appArguments() const
{
    QMutexLocker lock(&mutex_);
    return appArguments_;
}

// --- Where the stores live ---------------------------------------------------------------------------

void SettingsManager::setApplicationName(const QString& name)
{
    QMutexLocker lock(&mutex_);
    // No store is closed here. The next access works out a different path, and openStore() then
    // replaces the QSettings object. The folder and file setters rely on the same mechanism.
    applicationName_ = name;
}

QString SettingsManager::applicationName() const
{
    QMutexLocker lock(&mutex_);
    return applicationNameLocked();
}

// The name can change during start-up: before the application object exists this may give the
// suite name, and afterwards the Qt name. A name set explicitly takes precedence over both.
QString SettingsManager::applicationNameLocked() const
{
    if (!applicationName_.isEmpty())
        return applicationName_;
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return QCoreApplication::applicationName();
    return kSuiteStoreName;
}

void SettingsManager::setSettingsDirectory(const QString& folder)
{
    QMutexLocker lock(&mutex_);
    settingsDirectory_ = folder;
}

QString SettingsManager::settingsDirectory() const
{
    QMutexLocker lock(&mutex_);
    return settingsDirectoryLocked();
}

// The chosen folder is used as it is, with no "zyv" added; the default gets that subfolder. When
// Qt reports no configuration location, ".config" in the home folder takes its place.
QString SettingsManager::settingsDirectoryLocked() const
{
    if (!settingsDirectory_.isEmpty())
        return QDir::cleanPath(settingsDirectory_);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/zyv"));
}

void SettingsManager::setSettingsFile(const QString& path)
{
    QMutexLocker lock(&mutex_);
    settingsFile_ = path;
}

QString SettingsManager::settingsFilePath() const
{
    QMutexLocker lock(&mutex_);
    return storePathLocked(applicationNameLocked());
}

QString SettingsManager::settingsFilePathForApplication(const QString& applicationName) const
{
    QMutexLocker lock(&mutex_);
    // The lookup is the one the stores use, so passing the running program's own name gives the
    // explicit settings file if one is set.
    return storePathLocked(applicationName);
}

QString SettingsManager::storePathLocked(const QString& applicationName) const
{
    // Every read asks for the path, and working it out (the standard locations, the home folder, an
    // absolute path) costs many times the read itself: the last answer is kept for as long as what it
    // is made from stays the same. Called with the lock held.
    struct StorePathMemo
    {
        const SettingsManager* manager = nullptr;
        QString settingsFile, settingsDirectory, applicationName, currentName;
        QByteArray configHome, home;
        QString path;
    };
    // One entry, shared by all calls and guarded by mutex_. A lookup for another application name
    // replaces it.
    static StorePathMemo memo;
    // The current name is part of the memo because it decides whether settingsFile_ applies to the
    // requested name.
    const QString currentName = applicationNameLocked();
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    // Everything the path depends on is compared, including the two environment variables that can
    // move the default folder. A new input to the path must be added here and to the memo, or
    // stale paths would be returned.
    if (memo.manager == this && memo.settingsFile == settingsFile_ && memo.settingsDirectory == settingsDirectory_
        && memo.applicationName == applicationName && memo.currentName == currentName && memo.configHome == configHome
        && memo.home == home && !memo.path.isEmpty())
        return memo.path;
    QString path;
    // Absolute, as the settings objects report their files.
    if (!settingsFile_.isEmpty() && applicationName == currentName)
        path = QFileInfo(settingsFile_).absoluteFilePath();
    else
        path = QFileInfo(settingsDirectoryLocked() + u'/' + safeFileName(applicationName) + QStringLiteral(".ini"))
                   .absoluteFilePath();
    // A relative file or folder depends on the working folder as well: such a path is not kept.
    if ((settingsFile_.isEmpty() || QDir::isAbsolutePath(settingsFile_))
        && (settingsDirectory_.isEmpty() || QDir::isAbsolutePath(settingsDirectory_)))
        memo = {this, settingsFile_, settingsDirectory_, applicationName, currentName, configHome, home, path};
    else
        memo = {};
    return path;
}

// Returns a usable store for the path. The caller must hold mutex_ while it uses the reference,
// since a later call with another path destroys the object behind it.
QSettings& SettingsManager::openStore(std::unique_ptr<QSettings>& store, QElapsedTimer& lastRefresh,
                                      const QString& path) const
{
    constexpr qint64 kRefreshIntervalMs = 1000;
    // The comparison works because storePathLocked() returns absolute paths, the form in which
    // QSettings reports its file name. A relative path would look different each time and reopen
    // the store on every call.
    if (!store || store->fileName() != path) {
        store = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // A newly opened store has just read its file, so the refresh interval starts now: a read
        // 400 ms later uses the data in memory, one after 1000 ms or more syncs first.
        lastRefresh.start();
    } else if (!lastRefresh.isValid() || lastRefresh.elapsed() >= kRefreshIntervalMs) {
        store->sync();
        lastRefresh.start();
    }
    return *store;
}

QSettings& SettingsManager::applicationStore() const
{
    return openStore(applicationStore_, applicationStoreRefresh_, storePathLocked(applicationNameLocked()));
}

QSettings& SettingsManager::suiteStore() const
{
    return openStore(suiteStore_, suiteStoreRefresh_, storePathLocked(kSuiteStoreName));
}

void SettingsManager::sync()
{
    QMutexLocker lock(&mutex_);
    // The explicit calls skip the refresh interval that openStore() applies, so both files are
    // checked now.
    applicationStore().sync();
    suiteStore().sync();
}

// --- Values ------------------------------------------------------------------------------------------

QVariant SettingsManager::value(const QString& key, const QVariant& defaultValue) const
{
    // An empty key is not a valid setting name: reads give the default, and setValue() and
    // remove() do nothing.
    if (key.isEmpty())
        return defaultValue;
    QMutexLocker lock(&mutex_);
    return applicationStore().value(key, defaultValue);
}

QVariant SettingsManager::value(ZYVStatValType, const QString& key, const QVariant& defaultValue) const
{
    // The tag plays no part in the lookup; this overload only forwards, as the tagged setValue()
    // does.
    return value(key, defaultValue);
}

void SettingsManager::setValue(const QString& key, const QVariant& value)
{
    if (key.isEmpty())
        return;
    {
        QMutexLocker lock(&mutex_);
        QSettings& store = applicationStore();
        // contains() is needed besides the comparison: a missing key and a stored invalid value
        // both read as invalid, and only the latter is unchanged content. Returning here skips
        // both the disk write and the notification.
        if (store.contains(key) && sameSettingContent(store.value(key), value))
            return;
        store.setValue(key, value);
        store.sync();
        reportWriteFailure(store);
    }
    // Emitted outside the locked block because a directly connected slot may read settings, and
    // locking mutex_ again on the same thread would deadlock.
    Q_EMIT notifier()->settingChanged(key);
}

void SettingsManager::setValue(ZYVStatValType, const QString& key, const QVariant& value)
{
    setValue(key, value);
}

bool SettingsManager::contains(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    return containsLocked(key);
}

bool SettingsManager::containsLocked(const QString& key) const
{
    return !key.isEmpty() && applicationStore().contains(key);
}

void SettingsManager::remove(const QString& key)
{
    if (key.isEmpty())
        return;
    {
        QMutexLocker lock(&mutex_);
        QSettings& store = applicationStore();
        // A key and a group can share a name, so both are looked for. For "Window States" the
        // group test finds "Window States/HistorySplitterState" even if no value has the bare
        // name.
        store.beginGroup(key);
        const bool isGroup = !store.allKeys().isEmpty();
        // The group must be closed before contains() and remove(), which would otherwise resolve
        // the key inside it. The store object is shared, so an open group would also shift later
        // lookups.
        store.endGroup();
        if (!isGroup && !store.contains(key))
            return;
        // QSettings removes the key together with everything below it. Listeners get one
        // notification with the name passed in, not one per removed child.
        store.remove(key);
        store.sync();
        reportWriteFailure(store);
    }
    Q_EMIT notifier()->settingChanged(key);
}

void SettingsManager::unsetValue(const QString& key, ZYVStatValType, const QVariant&)
{
    // The tag and default are ignored. Once the key is gone, reads give whatever default their
    // caller passes.
    remove(key);
}

QStringList SettingsManager::childKeys(const QString& group) const
{
    QMutexLocker lock(&mutex_);
    QSettings& store = applicationStore();
    store.beginGroup(group);
    const QStringList keys = store.childKeys();
    // Restores the shared store's prefix; without it, later reads and writes would land inside
    // this group.
    store.endGroup();
    return keys;
}

QStringList SettingsManager::childGroups(const QString& group) const
{
    QMutexLocker lock(&mutex_);
    QSettings& store = applicationStore();
    store.beginGroup(group);
    const QStringList groups = store.childGroups();
    store.endGroup();
    return groups;
}

bool SettingsManager::getSettingBool(const QString& key, bool defaultValue, ZYVStatValType)
{
    const std::optional<QString> text = storedText(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const bool result = stringToBoolean(*text, &ok);
    return ok ? result : defaultValue;
}

int SettingsManager::getSettingInt(const QString& key, int defaultValue, ZYVStatValType)
{
    const std::optional<QString> text = storedText(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    // Base 10 is explicit, so "0x10" fails. " 42 " gives 42 after trimming, while "4.5" and
    // numbers too large for int clear ok and give the default.
    const int result = text->trimmed().toInt(&ok, 10);
    return ok ? result : defaultValue;
}

double SettingsManager::getSettingDouble(const QString& key, double defaultValue, ZYVStatValType)
{
    const std::optional<QString> text = storedText(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const double result = text->trimmed().toDouble(&ok);
    return ok && std::isfinite(result) ? result : defaultValue;
}

QString SettingsManager::getSettingString(const QString& key, const QString& defaultValue, ZYVStatValType)
{
    const QVariant value = instance()->value(key);
    if (!value.isValid())
        return defaultValue;
    // Unlike the number getters, a list of several items is kept: "a,b" in the file comes back as
    // "a, b".
    if (isListType(value))
        return textOfStoredValue(value);
    return value.canConvert<QString>() ? value.toString() : defaultValue;
}

QString SettingsManager::textOfStoredValue(const QVariant& value)
{
    if (isListType(value))
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QStringList SettingsManager::getSettingStringList(const QString& key, const QStringList& defaultValue, ZYVStatValType)
{
    const QVariant value = instance()->value(key);
    if (!value.isValid())
        return defaultValue;
    if (isListType(value))
        return value.toStringList();
    if (!value.canConvert<QString>())
        return defaultValue;
    const QString text = value.toString();
    // An empty stored text means an empty list, not a list with one empty item and not the
    // default, which is kept for missing or unconvertible values.
    return text.isEmpty() ? QStringList() : QStringList{text};
}

// --- Settings objects --------------------------------------------------------------------------------

QSettings* SettingsManager::getApplicationSettings(const QString& applicationName, QObject* parent)
{
    // The lock is held only while the path is worked out. Use of the returned object is not
    // covered by mutex_, and writes through it bypass setValue() with its comparison and
    // notification.
    return new QSettings(instance()->settingsFilePathForApplication(applicationName), QSettings::IniFormat, parent);
}

QSettings* SettingsManager::getTrellanSettings(QObject* parent)
{
    return getApplicationSettings(kTrellanApplicationName, parent);
}

QSettings* SettingsManager::getZYVSettings(QObject* parent)
{
    return getApplicationSettings(kSuiteStoreName, parent);
}

// --- Developer-mode parameters -----------------------------------------------------------------------

QString SettingsManager::getInternalVornixDeveloperModeParam(const QString& name, const QString& defaultValue)
{
    if (name.isEmpty())
        return defaultValue;
    SettingsManager* manager = instance();
    QMutexLocker lock(&manager->mutex_);
    // A value set for this process wins even when it is empty. To reach the stored value or the
    // default again, the entry has to be cleared, not set to an empty text.
    if (const auto own = manager->developerParams_.constFind(name); own != manager->developerParams_.cend())
        return *own;
    // Reads the suite store directly: value() would look in the application's store and would try
    // to take the lock already held here.
    QSettings& store = manager->suiteStore();
    const QString key = kDeveloperModeGroup + u'/' + name;
    if (!store.contains(key))
        return defaultValue;
    const QVariant value = store.value(key);
    if (isListType(value))
        return value.toStringList().join(u',');
    // Joined without a space, unlike textOfStoredValue(): a stored "a, b" comes back as "a,b".
    return value.canConvert<QString>() ? value.toString() : defaultValue;
}

void SettingsManager::setInternalVornixDeveloperModeParam(const QString& name, const QString& value)
{
    SettingsManager* manager = instance();
    QMutexLocker lock(&manager->mutex_);
    // Changes memory only. The value is not written to the suite store and no notification is
    // sent.
    manager->developerParams_.insert(name, value);
}

void SettingsManager::clearInternalVornixDeveloperModeParam(const QString& name)
{
    SettingsManager* manager = instance();
    QMutexLocker lock(&manager->mutex_);
    manager->developerParams_.remove(name);
}

// --- Test mode ---------------------------------------------------------------------------------------

bool SettingsManager::testMode() const
{
    // The two process flags are atomic, so they are read and set without mutex_ and can be used
    // while it is held.
    return testMode_;
}

void SettingsManager::setTestMode(bool on)
{
    testMode_ = on;
}

bool SettingsManager::nonInteractive() const
{
    return nonInteractive_;
}

void SettingsManager::setNonInteractive(bool on)
{
    nonInteractive_ = on;
}

bool SettingsManager::getShowTransformerFileName() const
{
    // A value read from the file may be the text "false", which toBool() converts to false. The
    // default passed here applies only while the key is missing.
    return value(QStringLiteral("Settings/ShowTransformerFileName"), false).toBool();
}

void SettingsManager::setShowTransformerFileName(bool show)
{
    setValue(QStringLiteral("Settings/ShowTransformerFileName"), show);
}

bool SettingsManager::getShowTransformerVersion() const
{
    return value(QStringLiteral("Settings/ShowTransformerVersion"), true).toBool();
}

void SettingsManager::setShowTransformerVersion(bool show)
{
    setValue(QStringLiteral("Settings/ShowTransformerVersion"), show);
}

bool SettingsManager::getShowDesktopNotifications() const
{
    return value(QStringLiteral("Settings/ShowDesktopNotifications"), true).toBool();
}

void SettingsManager::setShowDesktopNotifications(bool show)
{
    setValue(QStringLiteral("Settings/ShowDesktopNotifications"), show);
}

bool SettingsManager::itemDataRolesEnabled() const
{
    return value(QStringLiteral("Settings/ItemDataRoles"), false).toBool();
}

bool SettingsManager::isTestsuiteEnv()
{
    // Separate from test mode: whole-program checks run in test mode and still hand files to a program.
    return qEnvironmentVariable("ZYV_TESTSUITE_ENV") == QLatin1String("1");
}

bool SettingsManager::testModeFromEnvironment()
{
    return stringToBoolean(qEnvironmentVariable("ZYV_TEST_MODE"));
}

SettingsNotifier* SettingsManager::notifier() const
{
    return SettingsNotifier::instance();
}

bool SettingsManager::getZYVAccountLoginDismissed()
{
    return getSettingBool(QStringLiteral("SignIn/LoginDismissed"), false);
}

void SettingsManager::setZYVAccountLoginDismissed()
{
    // Goes through setValue(), so a repeated call finds the same content and neither writes nor
    // notifies.
    instance()->setValue(QStringLiteral("SignIn/LoginDismissed"), true);
}

} // namespace ui::core
