// "Copy to Left": asks for the merge of the checked changes (the toolbar action, without an index)
// or of one summary entry (the context-menu action, with its index).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QModelIndex>
#include <QPersistentModelIndex>

class TLDiffCopyToLeftAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLDiffCopyToLeftAction(QObject* parent);
    TLDiffCopyToLeftAction(const QModelIndex& diffSummaryModelIndex, QObject* parent);
    ~TLDiffCopyToLeftAction() override;

    QModelIndex diffSummaryModelIndex() const { return diffSummaryModelIndex_; }

public Q_SLOTS:
    void onTriggered() override;

Q_SIGNALS:
    void copy(QModelIndex diffSummaryModelIndex);

private:
    QPersistentModelIndex diffSummaryModelIndex_;
};
