// Decides what the editor's toolbar shows: the built-in default layout, and the layout the user saved,
// brought up to date by a chain of migrations when an older version saved it. After the first start of
// this version the layout lives under the newest key only; older keys are left as they were.
#pragma once

#include "widgets/qzyvtoolbarmanager.h"

class TLToolBarManager : public QZYVToolBarManager
{
    Q_OBJECT

public:
    // Settings keys of saved layouts, newest first.
    static const QStringList& layoutKeys();

    explicit TLToolBarManager(QObject* parent);

    QList<QString> defaultToolBarLayout() const override;

    // Picks the newest saved layout, migrates it, saves it under the newest key (unless it came from
    // there) and applies it.
    void loadSettings();

    // The migration steps; each one goes on with the next newer step.
    static void migrateFrom2023(QList<QString>& layout);
    static void migrateFrom2025(QList<QString>& layout);
    static void migrateFrom2025_1(QList<QString>& layout);
    // The 2016 layout's own step (the server connection command, the dropped edit entries), then 2023's.
    static void migrateFrom2016(QList<QString>& layout);
};

// The popup list of the toolbar's Run button, its run-selected commands in a submenu titled `submenuTitle`.
QList<QString> getRunPopupMenu(const QString& submenuTitle);
