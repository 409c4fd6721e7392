// Recent workspace searches and the loop setting.
#include "settingsmanager.h"

#include <QStringList>

namespace ui::core {

const QString SettingsManager::kLastSearchesKey = QStringLiteral("Last Workspace Searches");
const QString SettingsManager::kDataProcessingLoopsKey = QStringLiteral("Data Processing Loops");

QStringList SettingsManager::lastSearches()
{
    QStringList list = getSettingStringList(kLastSearchesKey, QStringList());
    // Empty entries go before the cut, so they do not take up places in the limited list.
    list.removeAll(QString());
    if (list.size() > kMaxLastSearches)
        list.resize(kMaxLastSearches);
    return list;
}

// Keeps the newest search first and each text once: adding "b" to a, b, c gives b, a, c.
void SettingsManager::addSearch(const QString& text)
{
    if (text.isEmpty())
        return;
    QStringList list = lastSearches();
    list.removeAll(text);
    list.prepend(text);
    // Prepending to a full list makes it one too long, and the oldest search drops off the end.
    if (list.size() > kMaxLastSearches)
        list.resize(kMaxLastSearches);
    instance()->setValue(kLastSearchesKey, list);
}

bool SettingsManager::dataProcessingLoopsEnabled()
{
    return getSettingBool(kDataProcessingLoopsKey, true);
}

} // namespace ui::core
