// The port feature types of a container as they were at one moment (names, sides and order), so that
// they can be given back later: container expansion keeps them and the matching collapse applies
// them, and a transformer upgrade keeps those of the containers it passes. Two flags tell whether the
// inputs and the outputs were in the order their links gave (both true until determined).
#pragma once

#include "tlcontainernode.h"
#include "tlobjprops.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

class TLFeatureType;

class TLContainerSavedFeatureTypeInfo
{
public:
    // Renames of feature types, old name to new name: first the inputs', then the outputs'.
    struct FTMappingPair
    {
        QMap<QString, QString> inputs;
        QMap<QString, QString> outputs;
    };
    struct SavedFeatureType
    {
        QString name;
        TLObjProps::PortType side = TLObjProps::InputPort;
        bool operator==(const SavedFeatureType&) const = default;
    };

    void setSavedFeatureTypes(const QList<TLFeatureType*>& featureTypes);
    // Keeps the container's input feature types, then its output ones.
    void setFromContainer(const TLContainerNode& container);
    const QList<SavedFeatureType>& savedFeatureTypes() const { return saved_; }
    bool inputsInDefaultOrder() const { return inputsInDefaultOrder_; }
    bool outputsInDefaultOrder() const { return outputsInDefaultOrder_; }
    // The default order is the order in which the links that cross the border reach the feature
    // types: the first `inputCount` saved ones are the inputs.
    void determineWhetherFeatureTypesAreInDefaultOrder(const TLContainerNode::ExternalLinks& links, int inputCount);
    // Puts the saved order back on the container's feature types that still exist. The mapping of the
    // container's id (when it has one) gives the names the feature types inside now carry: a container
    // feature type still under its saved name takes the new one. With backToSavedNames the other way:
    // one under its new name takes the saved name again (undoing the renames).
    void applyToContainerNode(TLContainerNode* container, const QHash<unsigned long long, FTMappingPair>& mapping,
                              bool backToSavedNames = false) const;

private:
    QList<SavedFeatureType> saved_;
    bool inputsInDefaultOrder_ = true;
    bool outputsInDefaultOrder_ = true;
};
