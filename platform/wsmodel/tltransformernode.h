// A transformer on the canvas: its transformer type, its configuration, its feature types on both
// sides; a custom transformer refers to the sub-document that defines it. The configuration
// (TransformerCfg, from the transformer catalogue) is the one store of the transformer's version
// and parameter values: the owner interface reads and writes the values there, and swapping the
// configuration is recorded like any other change. A transformer the catalogue does not know (or
// not in its version) holds an unavailable configuration that keeps the values as they were given.
#pragma once

#include "tlnetworknode.h"
#include "tlparameterowner.h"

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QStringList>

#include <memory>

class TLSubDoc;
class TransformerCfg;

class TLTransformerNode : public TLNetworkNode, public TLParameterOwner
{
public:
    enum TransformerType : int { CustomTransformer = 0, LinkedCustomTransformer = 1, OrdinaryTransformer = 2 };

    // With the newest configuration the catalogue has of the type (an unavailable one when none).
    TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id = TLObject::INVALID_ID);
    // With the configuration given (null: as above).
    TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id,
                      std::unique_ptr<TransformerCfg> cfg);
    ~TLTransformerNode() override;

    // A copy of the catalogue's configuration of a transformer version (-1: the newest), or an
    // unavailable configuration of that type and version when the catalogue lacks it (available is
    // then set false). kind: the node's TransformerType.
    static std::unique_ptr<TransformerCfg> makeTransformerCfg(const QString& transformerType, int version,
                                                              TransformerType kind, bool* available = nullptr);

    // --- Configuration ---------------------------------------------------------------------------
    TransformerCfg* transformerCfg() { return cfg_.get(); }
    const TransformerCfg* transformerCfg() const { return cfg_.get(); }
    // Takes over a configuration (null is refused): the node's parameter list becomes the
    // configuration's values, in their order. With `propagate` the node also takes the
    // configuration's instance name (propagateTransformerCfgChanges); with `notify` the views are
    // told. Recorded when a journal is open, so that undo gives back the previous configuration.
    void setTransformerCfg(std::unique_ptr<TransformerCfg> cfg, bool propagate, bool notify);
    // Keeps a copy of the configuration an upgrade started from (null forgets it).
    void setOldTransformerCfg(const TransformerCfg* cfg);
    const TransformerCfg* oldTransformerCfg() const { return oldCfg_.get(); }
    // The node follows its configuration: the instance name when the configuration holds one.
    void propagateTransformerCfgChanges();
    // The parameter that follows whether an input port has links (the catalogue's port setting);
    // empty for another port.
    QString portConnectedParameter(const TLFeatPort* port) const;
    // Sets that parameter to "Yes" when the port has feature links, else "No"; `notify` tells the
    // parameter's owners and views. Recorded like any value change.
    void updatePortConnectedParameter(TLFeatPort* port, bool notify);
    // The user's own order of the input (output) feature types, by name; empty: the natural order.
    // Saved with the node; recorded.
    QList<QString> inputFeatureTypeOrder() const;
    QList<QString> outputFeatureTypeOrder() const;
    void setInputFeatureTypeOrder(const QList<QString>& names);
    void setOutputFeatureTypeOrder(const QList<QString>& names);
    // Gives a node without feature types one per port of its configuration's version, in the
    // version's order: the name of each port as workspaces write it, a name of upper-case words
    // capitalised ("PASSED" is "Passed", "NOT_SAMPLED" "Not_Sampled"; "<REJECTED>" and "Input_1" as
    // they stand), which the engine matches without regard to case. An unavailable configuration,
    // which knows no ports, gives one "Input" and one "Output". False when the node already had
    // feature types (nothing is added then).
    bool addVersionFeatureTypes();
    // The feature type name a catalogue port is given on a new node (above).
    static QString featureTypeNameOfPort(const QString& port);
    // Whether the catalogue had the transformer in this version when the configuration was made.
    bool isAvailable() const;
    // Valid; unavailable (the catalogue lacks it); incomplete (a required parameter has no value: such
    // a transformer does not run).
    enum ValidityState : int { Valid = 0, Unavailable = 1, Incomplete = 2 };
    ValidityState validityState() const;
    // Looks at the validity again (after the catalogue was read again, or what the canvas shows of
    // transformers changed): when it differs from the state last looked at, the node's properties are
    // reported changed, so that its banner and tooltip follow. Answers the state.
    ValidityState revalidate();
    // Why the transformer is in error, for the banner above its tooltip: the catalogue lacks it, or
    // required parameters (named) have no value. Empty for a valid transformer and a junction.
    QString errorText() const;

    // The search group of this kind of node.
    static QString getContext();
    // The translation context of the transformer's own texts (prompts, port names): "transformers/" and
    // its type.
    QString localizationContext() const { return QStringLiteral("transformers/") + transformerType_; }
    QString transformerTypeName() const { return transformerType_; }
    // Names another transformer type, the configuration left as it is: a custom transformer taking
    // the linked definition of another name. Recorded.
    void setTransformerTypeName(const QString& type);
    // The configuration's version.
    int version() const;
    // Switches to the configuration of another version of the same transformer, keeping the values.
    void setVersion(int version);
    TransformerType transformerKind() const { return kind_; }
    void setTransformerKind(TransformerType kind);
    bool isJunction() const { return transformerType_ == QLatin1String("Junction"); }
    bool isCreator() const { return transformerType_ == QLatin1String("Creator"); }
    // A creator whose "ATEND" reads as true runs after the readers, any other before them.
    bool runsAfterReaders() const;
    bool deprecated() const { return deprecated_; }
    void setDeprecated(bool deprecated);
    // The configuration's last-edit build.
    int lastEditBuild() const;
    void setLastEditBuild(int build);
    bool parmsEdited() const { return parmsEdited_; }
    void setParmsEdited(bool edited);
    // The transformer shows no banner for its input port (the port is hidden). Saved; journaled.
    bool inputPortHidden() const { return inputPortHidden_; }
    void setInputPortHidden(bool hidden);
    // The sub-document of an embedded custom transformer, or null (a linked one has none).
    TLSubDoc* subDocument() const;
    TLFeatureType* featureType(const QString& name, TLObjProps::PortType side) const
    {
        return TLNetworkNode::featureType(name, side);
    }

    // --- Dynamic inputs ---------------------------------------------------------------------------
    // Some transformers grow an input for every feature type connected to them and describe those
    // inputs in one parameter: "TABLE_DEF" (InlineQuerier, RCaller), "MAPNIK_CONFIG"
    // (MapnikRasterizer), "PAGE_OBJECTS" (PDFPageFormatter), "WRITER_FEATURE_TYPE_PARAMS"
    // (FeatureWriter); empty for every other transformer.
    static QString dynamicInputParameter(const QString& transformerType);
    QString dynamicInputParameter() const { return dynamicInputParameter(transformerType_); }
    // The input names that parameter describes, in order (decoded).
    QStringList dynamicInputNames() const;
    // The input side follows the dynamic-input parameter: a described input that is missing is
    // added at the end (under the ids it had when an earlier refresh took it away, so that a redo
    // gives back the same objects), and an input that the last refresh saw described and that is
    // no longer described goes, with its links. Other inputs stay. Changes are recorded;
    // `notify` tells the views.
    void refreshInputs(bool notify);

    TLDoc* ownerDocument() const override { return document(); }
    // The definition given to the parameter, else the configuration's when the catalogue defines
    // it, else the one its record stands for.
    const ui::param::def::Parameter* getParameterDefinition(const QString& name) const override;
    const ui::param::def::Parameter*
    parameterDefinitionForWalk(const QString& name,
                               std::shared_ptr<const ui::param::def::Parameter>& holder) const override;
    // Whether the catalogue's form defines `name` (then the form's definition is the one a walk
    // reads, unless the parameter was given a full one).
    bool catalogueDefinesParameter(const QString& name) const;
    QString ownerKey() const override;
    QString ownerLabel() const override { return name(); }
    bool isOwnerEnabled() const override { return isEnabled(); }
    // A transformer edits each of its parameters in its own dialog, opened on that parameter; one
    // whose definition the catalogue lacks has no dialog.
    bool editsParameterItself(const QString& name) const override;
    bool editParameter(TLEditor& editor, const QString& name) override;
    bool edit(TLEditor& editor) override;
    // The attributes arriving at one input port: those of the feature types linked into it, each name
    // once (the first kept). Empty for a name that is no input.
    QList<zqw::AttributeDef> inputAttributeDefs(const QString& port) const;
    // The same for every input port, in port order: (port name, its attributes).
    QList<QPair<QString, QList<zqw::AttributeDef>>> getInputAttributes() const;
    // A parameter of the transformer may choose from the attributes arriving at any input, each name once.
    QList<zqw::AttributeDef> getAttributeDefs(const QString& name) const override;

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    void parameterChanged(const QString& name) override;
    void onAttached() override;
    void onDetaching() override;
    void nameChanged(const QString& oldName) override;
    QString storedValue(const QString& name) const override;
    void forEachStoredValue(const std::function<void(const QString&, const QString&)>& visit) const override;
    void storeValue(const QString& name, const QString& value) override;
    void insertValue(const QString& name, const QString& value, int index) override;
    void eraseValue(const QString& name) override;
    void reserveValues(qsizetype count) override;
    // The configuration's form with its values when the catalogue has the transformer.
    std::unique_ptr<ui::param::model::Form>
    buildDiffForm(const std::function<bool(const TLParameterDef&)>& keep) const override;

private:
    // The required parameters without a value, in order (only the first with firstOnly).
    QStringList missingRequiredValues(bool firstOnly) const;
    // Makes the parameter list the configuration's stored names, keeping known definitions.
    void syncParameterList();
    void installCfg(std::unique_ptr<TransformerCfg> cfg, bool propagate, bool notify);

    QString transformerType_;
    TransformerType kind_ = OrdinaryTransformer;
    bool deprecated_ = false;
    qint8 revalidated_ = -1; // the state the last revalidate() saw; -1 before the first
    bool parmsEdited_ = false;
    bool inputPortHidden_ = false;
    std::unique_ptr<TransformerCfg> cfg_;
    std::unique_ptr<TransformerCfg> oldCfg_;
    // Dynamic inputs: the names described at the last refresh, and the ids of those it took away.
    QStringList describedInputs_;
    QHash<QString, QPair<TLObjectID, TLObjectID>> retiredInputs_;
};
