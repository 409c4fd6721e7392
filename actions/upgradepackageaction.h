// "Upgrade Package": downloads the package's entry of the online catalogue (checked against the
// catalogue's hash) and installs it, then lets the docks show the new version. A package that needs a
// newer build of the program, or a download or install that fails, is told in an error box.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class UpgradePackageAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UpgradePackageAction(TLDoc* doc, const QString& packageName, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    QString packageName_;
};
