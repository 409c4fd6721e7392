// "Open Containing &Folder": shows in the desktop's file browser the folders that hold the action's
// targets (a folder itself, or the folder of a file). Targets that name no local folder (URLs, missing
// paths) are passed over; a trigger that finds none tells the user so. Subclasses decide the targets,
// the visibility and the enabled state.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>
#include <QStringList>

class QWidget;

class QZYVOpenFolderAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit QZYVOpenFolderAction(QObject* parent);

    QList<QString> targets() const { return targets_; }
    void setTargets(const QList<QString>& targets) { targets_ = targets; }
    // Blank-separated paths, double quotes grouping one that holds a blank.
    void setTargetsFromDatasetString(const QString& datasets);
    // The existing local folders the targets lie in, each once, in target order.
    QStringList folders() const;
    // The first of them (empty when none).
    QString folder() const { return folders().value(0); }
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

    void onTriggered() override;

private:
    QList<QString> targets_;
    QPointer<QWidget> dialogParent_;
};
