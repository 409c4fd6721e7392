// Build > Transformers > Upgrade All Transformers in Workspace: every transformer of the workspace for
// which the catalogue holds a newer version (or which is deprecated) is upgraded, after the user agreed,
// as one undoable step. The entry shows only while there is something to upgrade: the lists are
// recomputed each time its menu opens.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

#include <vector>

class QMenu;
class TLDoc;
class TLSuperDocView;
class TLTransformerNode;

class BatchUpgradeWorkspaceTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    BatchUpgradeWorkspaceTransformerAction(TLSuperDocView* view, QMenu* menu, QObject* parent);

    // The upgradeable transformers of a document, in upstream-first order (ties by name).
    static QList<TLTransformerNode*> sortedUpgradeable(const TLDoc* doc);
    // The lists as the menu last saw them, one per document.
    const std::vector<QList<TLTransformerNode*>>& upgradeableLists() const { return lists_; }

public Q_SLOTS:
    void onAboutToShow();
    void onTriggered() override;

private:
    QPointer<TLSuperDocView> view_;
    std::vector<QList<TLTransformerNode*>> lists_;
};
