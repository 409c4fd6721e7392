// What the workspace model asks of the program's parameter editor: objects of the model are edited by
// handing an editor to their edit operation, which calls the matching entry point back. Entry points
// are added as their callers land.
#pragma once

#include <QString>

#include <vector>

class TLTransformerNode;

class TLEditor
{
public:
    // Result of the transformer entry points.
    enum EditTransformerStatus : int { Accepted = 0, Cancelled = 1, DownloadFailed = 2, Skipped = 3, Failed = 4 };
    enum AttributeEditMode : int { EditAttributes = 0, EditFeatureType = 1 };

    virtual ~TLEditor() = default;

    virtual EditTransformerStatus editTransformerParameters(TLTransformerNode* node, const QString& parameterName,
                                                            bool flag) = 0;
    virtual EditTransformerStatus upgradeTransformer(TLTransformerNode* node) = 0;
    virtual std::vector<std::pair<TLTransformerNode*, EditTransformerStatus>>
    upgradeTransformers(const std::vector<TLTransformerNode*>& nodes) = 0;
};
