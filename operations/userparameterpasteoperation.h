// Pastes user parameters from clipboard records into a document: do adds them (into the chosen
// group, or each record's own) and remembers the names they got; undo deletes exactly those.
#pragma once

#include "params/userparametermime.h"
#include "wsmodel/tldocoperation.h"

#include <QList>
#include <QStringList>

class UserParameterPasteOperation : public TLDocOperation<TLDoc>
{
public:
    UserParameterPasteOperation(TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& records,
                                const QString& group);

    const QStringList& addedNames() const { return added_; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QList<ui::param::model::userparametermime::ParameterMimeData> records_;
    QString group_;
    QStringList added_;
};
