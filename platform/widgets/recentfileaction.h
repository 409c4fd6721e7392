// One entry of an Open Recent menu: entry number `index` (from 1) of a recent-file list. refresh() reads
// the entry again, so the menu follows the list without being rebuilt; an entry beyond the list's end
// is hidden. Triggering it emits executed() with the path and the text shown.
#pragma once

#include <QAction>

class QZYVRecentFileManager;

class RecentFileAction : public QAction
{
    Q_OBJECT

public:
    RecentFileAction(int index, QZYVRecentFileManager* manager, QObject* parent);

    int index() const { return index_; }
    QString path() const { return path_; }
    // The menu text of a path at position `index`: "&1 C:/a/b.zqw" (the number is the mnemonic for 1 to 9,
    // "1&0" for 10, no mnemonic after that; "&" in the path is doubled).
    static QString displayText(int index, const QString& path);

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    void executed(const QString& path, const QString& text);

private:
    int index_;
    QZYVRecentFileManager* manager_;
    QString path_;
};
