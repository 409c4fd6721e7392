// Sets several parameters of one owner at once, and back on undo. A flag table chooses the setter's
// flag per name (no entry: true; otherwise whether the number is non-zero).
#pragma once

#include "document/tlparameteroperation.h"

#include <QHash>

class TLMultiParameterEditOperation : public TLParameterOperation
{
public:
    TLMultiParameterEditOperation(TLDoc* doc, TLParameterOwner* owner, const QHash<QString, QString>& oldValues,
                                  const QHash<QString, QString>& newValues, const QHash<QString, int>& flags,
                                  bool deleteUnreferencedUserParameters);

    bool onPrimaryDocument() const { return onPrimaryDocument_; }
    // The name of the document the step keeps (a TITLE edit of a sub-document changes it).
    QString keptDocumentName() const { return docName(); }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLParameterOwner* owner) override;
    void undoOperation(TLParameterOwner* owner) override;

    using TLParameterOperation::doOperation;
    using TLParameterOperation::undoOperation;

private:
    void apply(TLParameterOwner* owner, const QHash<QString, QString>& values);

    QHash<QString, QString> oldValues_;
    QHash<QString, QString> newValues_;
    QHash<QString, int> flags_;
    bool onPrimaryDocument_ = false;
};
