// "Filter": shows or closes the "Filter Changes" dialog; its icon tells whether anything is
// filtered out.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QIcon>
#include <QList>
#include <QPointer>

class QZYVDialog;

class TLDiffFilterAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    // The count the filter reports when nothing is filtered out.
    static constexpr int kMaxNumFilters = 12;

    TLDiffFilterAction(QZYVDialog* filterDialog, QObject* parent);
    ~TLDiffFilterAction() override;

    // The check mark follows the dialog's visibility, silently.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
    void updateIcon(int numSelectedFilters);

private:
    static void initFilterIcons();

    static QList<QIcon> filterIcons_;
    QPointer<QZYVDialog> filterDialog_;
};
