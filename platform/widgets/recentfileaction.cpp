/*
 * Binds a menu action to a position in the recent-file list rather than to a path: refresh() looks
 * the path up and derives text, status tip and visibility from it.
 */
#include "widgets/recentfileaction.h"

#include "widgets/qzyvrecentfilemanager.h"

#include <QDir>

RecentFileAction::RecentFileAction(int index, QZYVRecentFileManager* manager, QObject* parent)
    : QAction(parent), index_(index), manager_(manager)
{
    setObjectName(QStringLiteral("RecentFile%1").arg(index));
    connect(this, &QAction::triggered, this, [this] {
        // An entry without a path emits nothing, even if triggered from code.
        if (!path_.isEmpty())
            Q_EMIT executed(path_, text());
    });
    refresh();
}

QString RecentFileAction::displayText(int index, const QString& path)
{
    QString shown = QDir::toNativeSeparators(path);
    // A single "&" would mark a mnemonic, so position 3 with "a&b.zqw" gives "&3 a&&b.zqw".
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString number;
    if (index >= 1 && index <= 9)
        number = QStringLiteral("&%1").arg(index);
    else if (index == 10)
        number = QStringLiteral("1&0");
    else
        number = QString::number(index);
    return number + QLatin1Char(' ') + shown;
}

void RecentFileAction::refresh()
{
    path_ = manager_ ? manager_->getRecentFile(index_) : QString();
    setText(path_.isEmpty() ? QString() : displayText(index_, path_));
    setStatusTip(path_);
    setVisible(!path_.isEmpty());
}

#include "moc_recentfileaction.cpp"
