// The Check for Updates command. The suite downloads nothing on its own: the command opens the
// product's download page through the link opener, where the user compares versions.
#pragma once

#include <QAction>
#include <QUrl>

class QZYVCheckForUpdatesAction : public QAction
{
    Q_OBJECT

public:
    explicit QZYVCheckForUpdatesAction(QObject* parent);
    ~QZYVCheckForUpdatesAction() override;

    static QUrl downloadsUrl();
};
