// The list of recently used files of a program, kept in that program's settings store and shared by every
// manager made with the same keys (so the list survives between runs and between windows).
//
// Entries are counted from 1, most recent first. Entry n lives under the key <listKey><n> ("Recent File
// List/File1", "RecentFiles/Records/1"); an entry's format and extra texts, when it has any, under
// <listKey><n>_Format and <listKey><n>_Extras. The longest the list may grow is read from maxCountKey
// ("Settings/Max MRU"); a missing, negative or unreadable value means kDefaultMaxCount, and no list holds
// more than kMaxCountLimit entries.
//
// Style 1 lists files: texts are made absolute and clean paths before they are stored or compared.
// Style 0 lists texts as given (a run record such as "\"a.csv\",\"b.csv\"" with its format).
// Adding a text that is already listed moves it to the front instead of listing it twice.
#pragma once

#include <QObject>
#include <QStringList>

class QSettings;

class QZYVRecentFileManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultMaxCount = 10;
    static constexpr int kMaxCountLimit = 50;

    QZYVRecentFileManager(int style, const QString& applicationName, const QString& listKey, const QString& maxCountKey,
                          QObject* parent = nullptr);
    ~QZYVRecentFileManager() override;

    int style() const;
    QString applicationName() const;

    int maxCount() const;
    // Writes the maximum and drops the entries beyond it.
    void setMaxCount(int count);

    // Number of entries (never more than maxCount()).
    int numRecentMenuItems() const;
    int size() const { return numRecentMenuItems(); }

    // Entry `index` (from 1); empty outside 1..size().
    QString getRecentFile(int index) const;
    QString getRecentFormat(int index) const;
    QStringList getRecentExtras(int index) const;
    QStringList recentFiles() const;

    // Position (from 1) of the text in the list; -1 when absent.
    int indexOfRecentFile(const QString& text) const;

    // Puts the text first. An empty text is ignored.
    void addRecentFile(const QString& path);
    // Lists a text with its format and extra texts. moveToFront false keeps an entry already listed
    // in its place (updating its format and extras); true puts it first.
    void addRecentFile(const QString& format, const QString& text, const QStringList& extras, bool moveToFront);
    // Removes the text; nothing happens when it is not listed.
    void removeRecentFile(const QString& text);
    void clear();

Q_SIGNALS:
    void recentFilesChanged();

private:
    struct Entry
    {
        QString text;
        QString format;
        QStringList extras;
    };

    QString normalized(const QString& text) const;
    QList<Entry> readEntries() const;
    void writeEntries(QList<Entry> entries);
    QSettings* openStore() const;

    int style_;
    QString applicationName_;
    QString listKey_;
    QString maxCountKey_;
};
