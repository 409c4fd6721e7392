// Renames a loop and sets its loop parameters in one undoable step. The new name is made unique among
// the document's containers (the loop itself aside); undo gives back the exact old name and every
// parameter value the loop had when the step was built, changed or not, as stored (not expanded, so
// that references and encodings come back as they were); a setting the loop did not hold yet is taken
// away again.
#pragma once

#include "wsmodel/nodeoperation.h"
#include "wsmodel/tlloopnode.h"

#include <QHash>
#include <QString>
#include <QStringList>

class LoopSetPropertiesOperation : public NodeOperation<TLLoopNode>
{
    Q_OBJECT

public:
    LoopSetPropertiesOperation(TLDoc* doc, TLLoopNode* loop, const QString& name, const QHash<QString, QString>& values);

    QString newName() const { return newName_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    bool affectsObjectIndex() const override { return true; }
    void doOperation(TLLoopNode* loop) override;
    void undoOperation(TLLoopNode* loop) override;

private:
    QString oldName_;
    QHash<QString, QString> oldValues_;
    QStringList added_;
    QString newName_;
    QHash<QString, QString> newValues_;
};
