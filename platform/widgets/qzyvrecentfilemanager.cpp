#include "widgets/qzyvrecentfilemanager.h"

#include "uicore/settingsmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

const QString kFormatSuffix = QStringLiteral("_Format");
const QString kExtrasSuffix = QStringLiteral("_Extras");

// Values written as text may read back as a list when they hold commas and were edited by hand.
QString readText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

QZYVRecentFileManager::QZYVRecentFileManager(int style, const QString& applicationName, const QString& listKey,
                                             const QString& maxCountKey, QObject* parent)
    : QObject(parent),
      style_(style),
      applicationName_(applicationName),
      listKey_(listKey),
      maxCountKey_(maxCountKey)
{ }

QZYVRecentFileManager::~QZYVRecentFileManager() = default;

int QZYVRecentFileManager::style() const
{
    return style_;
}

QString QZYVRecentFileManager::applicationName() const
{
    return applicationName_;
}

QSettings* QZYVRecentFileManager::openStore() const
{
    return ui::core::SettingsManager::getApplicationSettings(applicationName_);
}

int QZYVRecentFileManager::maxCount() const
{
    const std::unique_ptr<QSettings> store(openStore());
    bool ok = false;
    const int count = readText(store->value(maxCountKey_)).trimmed().toInt(&ok);
    if (!ok || count < 0)
        return kDefaultMaxCount;
    return std::min(count, kMaxCountLimit);
}

void QZYVRecentFileManager::setMaxCount(int count)
{
    {
        const std::unique_ptr<QSettings> store(openStore());
        store->setValue(maxCountKey_, std::clamp(count, 0, kMaxCountLimit));
        store->sync();
    }
    writeEntries(readEntries());
}

QString QZYVRecentFileManager::normalized(const QString& text) const
{
    if (style_ != 1 || text.isEmpty())
        return text;
    return QDir::cleanPath(QFileInfo(text).absoluteFilePath());
}

QList<QZYVRecentFileManager::Entry> QZYVRecentFileManager::readEntries() const
{
    const int limit = maxCount();
    const std::unique_ptr<QSettings> store(openStore());
    QList<Entry> entries;
    for (int n = 1; n <= limit; ++n) {
        const QString key = listKey_ + QString::number(n);
        if (!store->contains(key))
            break;
        Entry entry;
        entry.text = readText(store->value(key));
        entry.format = readText(store->value(key + kFormatSuffix));
        entry.extras = store->value(key + kExtrasSuffix).toStringList();
        entries.append(entry);
    }
    return entries;
}

void QZYVRecentFileManager::writeEntries(QList<Entry> entries)
{
    const int limit = maxCount();
    if (entries.size() > limit)
        entries.resize(limit);
    {
        const std::unique_ptr<QSettings> store(openStore());
        for (int n = 1; n <= kMaxCountLimit + 1; ++n) {
            const QString key = listKey_ + QString::number(n);
            store->remove(key);
            store->remove(key + kFormatSuffix);
            store->remove(key + kExtrasSuffix);
        }
        for (int n = 1; n <= entries.size(); ++n) {
            const Entry& entry = entries.at(n - 1);
            const QString key = listKey_ + QString::number(n);
            store->setValue(key, entry.text);
            if (!entry.format.isEmpty())
                store->setValue(key + kFormatSuffix, entry.format);
            if (!entry.extras.isEmpty())
                store->setValue(key + kExtrasSuffix, entry.extras);
        }
        store->sync();
    }
    emit recentFilesChanged();
}

int QZYVRecentFileManager::numRecentMenuItems() const
{
    return int(readEntries().size());
}

QString QZYVRecentFileManager::getRecentFile(int index) const
{
    const QList<Entry> entries = readEntries();
    return index >= 1 && index <= entries.size() ? entries.at(index - 1).text : QString();
}

QString QZYVRecentFileManager::getRecentFormat(int index) const
{
    const QList<Entry> entries = readEntries();
    return index >= 1 && index <= entries.size() ? entries.at(index - 1).format : QString();
}

QStringList QZYVRecentFileManager::getRecentExtras(int index) const
{
    const QList<Entry> entries = readEntries();
    return index >= 1 && index <= entries.size() ? entries.at(index - 1).extras : QStringList();
}

QStringList QZYVRecentFileManager::recentFiles() const
{
    QStringList texts;
    for (const Entry& entry : readEntries())
        texts.append(entry.text);
    return texts;
}

int QZYVRecentFileManager::indexOfRecentFile(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    const QString wanted = normalized(text);
    const QList<Entry> entries = readEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).text == wanted)
            return i + 1;
    }
    return -1;
}

void QZYVRecentFileManager::addRecentFile(const QString& path)
{
    addRecentFile(QString(), path, QStringList(), true);
}

void QZYVRecentFileManager::addRecentFile(const QString& format, const QString& text, const QStringList& extras,
                                          bool moveToFront)
{
    if (text.isEmpty())
        return;
    Entry entry{normalized(text), format, extras};
    QList<Entry> entries = readEntries();
    // Empty leftovers (a hand-edited store) go when the list is written again.
    entries.removeIf([](const Entry& existing) { return existing.text.isEmpty(); });
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&entry](const Entry& existing) { return existing.text == entry.text; });
    if (found != entries.end() && !moveToFront) {
        *found = entry;
    } else {
        if (found != entries.end())
            entries.erase(found);
        entries.prepend(entry);
    }
    writeEntries(entries);
}

void QZYVRecentFileManager::removeRecentFile(const QString& text)
{
    const QString wanted = normalized(text);
    QList<Entry> entries = readEntries();
    if (entries.removeIf([&wanted](const Entry& existing) { return existing.text == wanted; }) > 0)
        writeEntries(entries);
}

void QZYVRecentFileManager::clear()
{
    writeEntries({});
}

#include "moc_qzyvrecentfilemanager.cpp"
