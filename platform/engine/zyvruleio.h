// The features one transformer's rule works on: those arriving at each input port, and the lists it fills
// for each output port. Ports are found by name without regard to case, so that a workspace's "Output"
// is the catalogue's "OUTPUT"; "<REJECTED>" is also found as "REJECTED".
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ZYVRuleIO
{
public:
    ZYVRuleIO(QList<ZYVFeatureList> inputs, QStringList inputNames, QStringList outputNames);

    const QStringList& inputNames() const { return inputNames_; }
    const QStringList& outputNames() const { return outputNames_; }

    // The features of the input port of that name; empty when there is none.
    const ZYVFeatureList& input(const QString& name) const;
    // The features of every input port, in port order. Takes them: the inputs are empty afterwards.
    ZYVFeatureList takeAll();

    // The index of an output port, -1 when the transformer has none of that name. `fallbackFirst` makes
    // the first output stand for a name it does not find (a workspace whose main output is named freely).
    int output(const QString& name, bool fallbackFirst = false) const;
    bool hasOutput(const QString& name) const { return output(name) >= 0; }
    // Appends to an output port; a port index below 0 drops the feature (the port does not exist).
    void send(int port, ZYVFeature feature);
    void send(int port, const ZYVFeatureList& features);
    // Makes room in an output for the features about to come.
    void reserve(int port, qsizetype n);

    QList<ZYVFeatureList>& outputs() { return outputs_; }
    // How many features of the input came before these (the run passes a streaming transformer its
    // features a batch at a time): positions named in failures count from there.
    qsizetype positionBase() const { return positionBase_; }
    void setPositionBase(qsizetype base) { positionBase_ = base; }
    QList<ZYVFeatureList> takeOutputs() { return std::move(outputs_); }

private:
    QList<ZYVFeatureList> inputs_;
    QStringList inputNames_;
    QStringList outputNames_;
    QList<ZYVFeatureList> outputs_;
    qsizetype positionBase_ = 0;
};
