// Switches a dataset of the main document between a named connection (one parameter naming a stored
// connection) and the connection's own parameters embedded in it, as one undoable step in either
// direction: expose puts the connection's parameters in place of the named-connection parameter, use
// puts a named-connection parameter in place of the exposed ones. The header's key and GUI lines of
// the dataset follow; a parameter the dataset must take from a user parameter (its "SourceDataset_" or
// "DestDataset_" dataset parameter, and the named-connection parameter that use adds) gets one and
// refers to it. User parameters the switch leaves without references (only those the removed values
// referred to) go with it. The first do composes the new state; undo and redo put back the dataset's
// parameters and header lines as they were before and after it, byte for byte, and the clean-ups
// put back or take away the user parameters. Captured values (passwords among them) stay in memory:
// a password goes only where the dataset keeps its password parameters, never into a header line.
#pragma once

#include "params/guitype.h"
#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

class DeleteUnreferencedUserParametersOperation;

class TLSwapNamedConnectionOperation : public TLDocOperation<TLMainDoc>
{
public:
    // Use: the exposed parameters `exposedNames` of the dataset `keyword` give way to the named-connection
    // parameter of `connectionGuiLine` with the value `connectionValue` (the connection's name).
    TLSwapNamedConnectionOperation(TLMainDoc* doc, const QString& keyword, const QString& namePrefix,
                                   const QList<QString>& exposedNames, const QString& connectionGuiLine,
                                   const QString& connectionValue);
    // Expose: the named-connection parameter `connectionName` gives way to the parameters of
    // `exposedGuiLines`, with the values of `values` (as the dataset stores them) keyed by the names
    // the lines give.
    TLSwapNamedConnectionOperation(TLMainDoc* doc, const QString& keyword, const QString& namePrefix,
                                   const QString& connectionName, const QList<QString>& exposedGuiLines,
                                   const QHash<QString, QString>& values);
    ~TLSwapNamedConnectionOperation() override;

    bool exposeOnDo() const { return exposeOnDo_; }
    int position() const { return position_; }
    const QStringList& exposedNames() const { return exposedNames_; }
    // The key a header line binds to parameter `name`, and the key line itself.
    QString headerKey(const QString& name) const;
    QString keyLine(const QString& name) const;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

private:
    // One parameter of the dataset as stored.
    struct StoredParameter
    {
        TLParameterDef definition;
        QString value;
    };

    void exposeParameters(TLMainDoc* doc);
    void useNcParameter(TLMainDoc* doc);
    // The dataset's parameters as stored, in order.
    QList<StoredParameter> datasetState(const DatasetMgr* dataset) const;
    void restoreDatasetState(DatasetMgr* dataset, const QList<StoredParameter>& state) const;
    // A user parameter of the type's name holding `value`; answers its name.
    QString addUserParameter(TLMainDoc* doc, const ui::param::def::guitype::Type& type, const QString& value) const;
    // The values of `from` that `to` does not hold (what going from one to the other removes).
    static QStringList removedValues(const QList<StoredParameter>& from, const QList<StoredParameter>& to);

    std::unique_ptr<DeleteUnreferencedUserParametersOperation> cleanupAfterDo_;
    std::unique_ptr<DeleteUnreferencedUserParametersOperation> cleanupAfterUndo_;
    QString datasetKeyword_;
    QString namePrefix_;
    ui::param::def::guitype::Type connectionType_;
    QString connectionValue_;
    QStringList exposedNames_;
    QHash<QString, ui::param::def::guitype::Type> exposedTypes_;
    QHash<QString, QString> exposedValues_;
    int position_ = -1;
    bool exposeOnDo_ = false;
    // Whether the step has anything to swap: the dataset exists (and, to expose, has the parameter).
    bool valid_ = false;
    // The dataset and the header before and after the first do.
    bool composed_ = false;
    QList<StoredParameter> datasetBefore_;
    QList<StoredParameter> datasetAfter_;
    QStringList headerBefore_;
    QStringList headerAfter_;
};
