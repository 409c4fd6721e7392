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

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // A missing key reads as an empty text.
    const QHash<QString, QString>& properties() const { return m_properties; }
    QString property(const QString& key) const { return m_properties.value(key); }
    void setProperty(const QString& key, const QString& value) { m_properties.insert(key, value); }

    const QHash<QString, QString>& parameterValues() const { return m_parameterValues; }
    QString parameterValue(const QString& name) const { return m_parameterValues.value(name); }
    void setParameterValue(const QString& name, const QString& value) { m_parameterValues.insert(name, value); }

    int dataProcessingType() const { return m_dataProcessingType; }
    void setDataProcessingType(int type) { m_dataProcessingType = type; }

private:
    QString m_name;
    QHash<QString, QString> m_properties;
    QHash<QString, QString> m_parameterValues;
    int m_dataProcessingType = 3;
};
