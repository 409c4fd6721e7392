// Keeps dynamic writer feature types in step with the readers they take their schema from: when
// readers go, their keywords leave the schema sources of every writer feature type with a dynamic
// schema (a writer whose list empties loses its dynamic schema); undo gives each feature type back
// exactly the sources it lost. The step applies itself while being built (the reader removal that
// makes it is already under way), so executing it only keeps it.
#pragma once

#include "operations/tllocaldocoperation.h"
#include "wsmodel/tlmaindoc.h"

#include <QHash>
#include <QList>
#include <QString>

class TLRecordNode;

class DynamicSchemaUpdateOperation : public TLLocalDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DynamicSchemaUpdateOperation(TLMainDoc* doc, const QList<QString>& keywords);
    ~DynamicSchemaUpdateOperation() override;

    const QList<QString>& keywords() const { return keywords_; }
    // The writer feature types whose schema sources the step changed.
    const QList<unsigned long long>& featureTypes() const { return featureTypes_; }

    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;
    bool getAutoExecute() const override { return false; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;

private:
    void updateNode(TLRecordNode* featureType, bool remove);

    QList<QString> keywords_;
    QList<unsigned long long> featureTypes_;
    // Per feature type, the keywords the removing pass took out of its list.
    QHash<unsigned long long, QList<QString>> removed_;
};
