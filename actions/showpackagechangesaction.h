// "Show Changes" of a package that can be upgraded: its change history on the package's help page
// in the catalogue, opened in the browser.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class ShowPackageChangesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ShowPackageChangesAction(TLDoc* doc, const QString& packageName, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QString packageName_;
};
