// What the workspace model asks of the program's parameter editor: objects of the model are edited by
// handing an editor to their edit operation, which calls the matching entry point back. Entry points
// are added as their callers land.
#pragma once

#include <QString>

#include "zqwattributedef.h"

#include <vector>

class DatasetMgr;
class GlobalParameterMgr;
class TLBookmarkNode;
class TLDoc;
class TLFeatLink;
class TLFeatureType;
class TLLoopNode;
class TLParameterOwner;
class TLRecordNode;
class TLSubDocIONode;
class TLTransformerNode;

class TLEditor
{
public:
    // Result of the transformer entry points.
    enum EditTransformerStatus : int { Accepted = 0, Cancelled = 1, DownloadFailed = 2, Skipped = 3, Failed = 4 };
    // How the feature-type dialog opens: as it is, on a named attribute, or on that attribute's value.
    enum AttributeEditMode : int { EditPlain = 0, EditOnAttribute = 1, EditOnAttributeValue = 2 };

    virtual ~TLEditor() = default;

    virtual EditTransformerStatus editTransformerParameters(TLTransformerNode* node, const QString& parameterName,
                                                            bool flag) = 0;
    virtual EditTransformerStatus upgradeTransformer(TLTransformerNode* node) = 0;
    virtual std::vector<std::pair<TLTransformerNode*, EditTransformerStatus>>
    upgradeTransformers(const std::vector<TLTransformerNode*>& nodes) = 0;
    // Opens a feature type's properties (on an attribute or a parameter when named); true when accepted.
    virtual bool editFeatureType(TLRecordNode* node, AttributeEditMode mode, const QString& attributeName,
                                 const QString& parameterName) = 0;
    // Opens the form of one attribute (an empty name: a new one); true when a step was executed.
    virtual bool editAttribute(TLFeatureType* featureType, const zqw::AttributeDef& definition) = 0;

    // One parameter of an owner, through the dialog that fits the owner's kind (the owners' editParameter
    // calls these back). Each answers whether the edit was accepted.
    // A workspace document's own parameter (log file, descriptive properties, settings).
    virtual bool editDocParameter(TLDoc* document, const QString& name) = 0;
    // A parameter of any owner in a generated one-parameter dialog; `types` are the value types offered.
    virtual bool editParamListParameter(TLParameterOwner* list, const QString& name, unsigned types) = 0;
    // A reader's or writer's parameter.
    virtual bool editDatasetMgrParameter(DatasetMgr* dataset, const QString& name) = 0;
    // One global (user, server or deployment) parameter; false when the manager has no such parameter.
    virtual bool editGlobalParameter(GlobalParameterMgr* manager, const QString& name) = 0;

    // The modal editors of the other object kinds; each accepted dialog is one step. True when accepted.
    // A connection's style (false at once when the shown canvas is not the connection's document).
    virtual bool editFeatureLink(TLFeatLink* link) = 0;
    virtual bool editBookmark(TLBookmarkNode* bookmark) = 0;
    // A loop's settings, opened on `parameter` when it is not empty.
    virtual bool editLoop(TLLoopNode* loop, const QString& parameter) = 0;
    // The input a custom transformer's loop port returns to: true when there was an input to choose
    // from, whether or not a choice was made.
    virtual bool editSubDocLoop(TLSubDocIONode* node) = 0;
    // A custom transformer's output port dialog, or its input port's editor (always true for an input).
    virtual bool editSubDocNode(TLSubDocIONode* node) = 0;
};
