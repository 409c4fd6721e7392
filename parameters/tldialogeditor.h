// Opens the parameter dialogs of the workspace's objects and turns what the user accepted into one
// undoable step on the super document's operation stack. This file holds the transformer path: editing
// a transformer's parameters and upgrading one or several transformers. An editor lives for one
// request and keeps no document between calls.
#pragma once

#include "wsmodel/tlcontainersavedfeaturetypeinfo.h"

#include "wsmodel/tleditor.h"

#include <QString>

#include <functional>
#include <memory>
#include <tuple>

class QWidget;
class TLSuperDocCompoundOperation;
class TLTransformerNode;
class TransformerCfg;

class TLDialogEditor : public TLEditor
{
public:
    // What the shared transformer path hands back: the status, the step built in batch mode, the
    // finishing step, and in batch mode the configuration to give it.
    using FinishStep = std::function<void(std::unique_ptr<TransformerCfg>)>;
    using EditTransformerResult =
        std::tuple<EditTransformerStatus, std::unique_ptr<TLSuperDocCompoundOperation>, FinishStep,
                   std::unique_ptr<TransformerCfg>>;

    explicit TLDialogEditor(QWidget* parent);
    ~TLDialogEditor() override;

    EditTransformerStatus editTransformerParameters(TLTransformerNode* node, const QString& parameterName,
                                                    bool flag) override;
    EditTransformerStatus upgradeTransformer(TLTransformerNode* node) override;
    std::vector<std::pair<TLTransformerNode*, EditTransformerStatus>>
    upgradeTransformers(const std::vector<TLTransformerNode*>& nodes) override;

    // Feature types (tldialogeditor_featuretype.cpp): the properties dialog becomes one step named
    // "Edit Feature Type '<name>'", with the user parameters created in it; the attribute form edits or
    // adds one attribute.
    bool editFeatureType(TLRecordNode* node, AttributeEditMode mode, const QString& attributeName,
                         const QString& parameterName) override;
    bool editAttribute(TLFeatureType* featureType, const zqw::AttributeDef& definition) override;

    // The undo text of a transformer edit: P changed values and A changed annotations, their labels
    // when one changed, T the transformer's name.
    static QString editDescription(int values, int annotations, const QString& valueLabel,
                                   const QString& annotationLabel, const QString& transformer);

    // Asks before data caching is switched off while a translation runs (it cannot be switched back on
    // until the run ends); true when the user chose to turn it off.
    static bool warnDataCachingToggleInRun();

    // Pre-filled value of editDocParameter.
    QString proposedValue;

private:
    EditTransformerResult editTransformerParametersImpl(TLTransformerNode* node, const QString& parameterName,
                                                        long parentWindow, bool upgrade, bool batch);
    long parentWindow() const;
    void endCanvasEdits() const;

    QWidget* parent_ = nullptr;
    // While upgradeTransformers runs: where the upgrades report their renamed feature types.
    std::function<void(unsigned long long, const TLContainerSavedFeatureTypeInfo::FTMappingPair&)> batchMapping_;
};
