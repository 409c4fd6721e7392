// The inside of a custom transformer as the catalogue knows it: its name, its properties (the
// help and compatibility texts of its header: "DESCRIPTION", "CATEGORY", "USAGE", "HISTORY",
// "PYTHON_COMPATIBILITY", ...), the values of its own parameters and its data-processing type.
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class CompoundTransformerNetwork
{
public:
    // Which attributes leave through an output port: all that reach it, or only those specified.
    enum OutgoingAttributePropagationMode { AllAttributes = 0, SpecifiedAttributes = 1 };

    CompoundTransformerNetwork() = default;
    explicit CompoundTransformerNetwork(const QString& name);
    virtual ~CompoundTransformerNetwork();

    virtual std::unique_ptr<CompoundTransformerNetwork> clone() const;

    const QString& getName() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // A missing key reads as an empty text.
    const QHash<QString, QString>& properties() const { return properties_; }
    QString property(const QString& key) const { return properties_.value(key); }
    void setProperty(const QString& key, const QString& value) { properties_.insert(key, value); }

    const QHash<QString, QString>& parameterValues() const { return parameterValues_; }
    QString parameterValue(const QString& name) const { return parameterValues_.value(name); }
    void setParameterValue(const QString& name, const QString& value) { parameterValues_.insert(name, value); }

    int dataProcessingType() const { return dataProcessingType_; }
    void setDataProcessingType(int type) { dataProcessingType_ = type; }

private:
    QString name_;
    QHash<QString, QString> properties_;
    QHash<QString, QString> parameterValues_;
    int dataProcessingType_ = 3;
};
