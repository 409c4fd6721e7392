// "Enable Onl&y Selected Feature Type(s)": enables the chosen feature types and disables every other
// feature type of the same side (readers or writers), as one undo step. Endpoint feature types of a
// data-virtualization workspace are left enabled, and the user is told.
#pragma once

#include "actions/tlcanvasaction.h"

#include <QSet>

class TLObjProps;

class EnableThisFeatureTypeOnlyAction : public TLCanvasAction
{
    Q_OBJECT

public:
    EnableThisFeatureTypeOnlyAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    QSet<unsigned long long> chosen_;
};
