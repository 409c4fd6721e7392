// "Duplicate on '<writer>'": copies the chosen reader feature types into one writer, each connected
// from its source, as one undo step "Duplicate on Destination". Writer feature types among the chosen
// objects are left out.
#pragma once

#include "actions/tlcanvasaction.h"

class DuplicateNoDatasetAction : public TLCanvasAction
{
    Q_OBJECT

public:
    DuplicateNoDatasetAction(TLCanvas* canvas, const QList<unsigned long long>& ids, const QString& destinationKeyword,
                             const QString& text, QObject* parent);

    // The entries of the feature-type menu: one "Duplicate on '<writer>'" for a single writer, else a
    // submenu "Duplicate on Writer" with one entry per writer (disabled without writers).
    static void addEntries(QMenu* menu, TLCanvas* canvas, const QList<unsigned long long>& ids);

public Q_SLOTS:
    void updateState() override;
    void onTriggered() override;

private:
    QList<unsigned long long> sources_;
    QString destination_;
};
