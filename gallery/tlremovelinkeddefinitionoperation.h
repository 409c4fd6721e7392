// The removal of a linked custom-transformer definition as part of an undoable step: doing it deletes
// the definition's file and reloads the catalogue; undoing it writes the file back, byte for byte, and
// reloads again, so that the transformers restored by the same step find their definition.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TransformerCfg;

class TLRemoveLinkedDefinitionOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    // Keeps what it needs of the definition; the definition itself may go with the next reload.
    TLRemoveLinkedDefinitionOperation(TLSuperDoc& superDoc, const TransformerCfg& definition);
    ~TLRemoveLinkedDefinitionOperation() override;

    void doOperation() override;
    void undoOperation() override;

private:
    QString path_;
    std::optional<QByteArray> contents_;
    bool deletable_ = false;
};
