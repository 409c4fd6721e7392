// Sets one parameter of a parameter owner to a new value, and back on undo; undo also puts back the
// dynamic properties of the parameter's definition as they stood right after the edit was last done.
#pragma once

#include "document/tlparameteroperation.h"
#include "document/tlsaveddynamicproperties.h"

#include <optional>

class TLParameterEditOperation : public TLParameterOperation
{
public:
    TLParameterEditOperation(TLDoc* doc, TLParameterOwner* owner, const QString& name, const QString& oldValue,
                             const QString& newValue, std::optional<TLSavedDynamicProperties> saved,
                             bool deleteUnreferencedUserParameters);
    TLParameterEditOperation(TLDoc* doc, TLParameterOwner* owner, const QString& name, const QString& oldValue,
                             const QString& newValue, bool deleteUnreferencedUserParameters);

    const QString& parameterName() const { return name_; }
    const QString& oldValue() const { return oldValue_; }
    const QString& newValue() const { return newValue_; }
    const std::optional<TLSavedDynamicProperties>& savedProperties() const { return saved_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLParameterOwner* owner) override;
    void undoOperation(TLParameterOwner* owner) override;

    using TLParameterOperation::doOperation;
    using TLParameterOperation::undoOperation;

private:
    QString newValue_;
    QString oldValue_;
    std::optional<TLSavedDynamicProperties> saved_;
    QString name_;
};
