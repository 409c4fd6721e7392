// Adds copies of user parameters to a document as one undoable step: copies of named parameters of the
// same document (taken when the step is built, so that later edits of those parameters do not change
// what it adds) or of clipboard records. The manager names the copies; the step records the names they
// got so that undo deletes exactly those, with the parameters that only the copies referred to. A redo
// adds them again, possibly under other names.
#pragma once

#include "params/userparametermime.h"
#include "operations/tllocaldocoperation.h"

#include <QList>
#include <QStringList>

#include <memory>

class DeleteUnreferencedUserParametersOperation;

class UserParameterDuplicateOperation : public TLLocalDocOperation<TLDoc>
{
public:
    // Copies of the named parameters; `target` is the place handed to the manager (empty: each
    // copy's own group).
    UserParameterDuplicateOperation(TLDoc* doc, const QList<QString>& names, const QString& target);
    UserParameterDuplicateOperation(TLDoc* doc,
                                    const QList<ui::param::model::userparametermime::ParameterMimeData>& mimeData,
                                    const QString& target);
    ~UserParameterDuplicateOperation() override;

    // The names of the copies the last do added; empty before the first do and after an undo.
    const QStringList& addedNames() const { return addedNames_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QStringList addedNames_;
    QList<ui::param::model::userparametermime::ParameterMimeData> mimeData_;
    QString target_;
    QStringList unreferencedBefore_;
    std::unique_ptr<DeleteUnreferencedUserParametersOperation> cleanup_;
};
