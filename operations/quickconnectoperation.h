// Joins two ports with a new link as one undoable step: two feature ports with a feature link (in the
// source port's order of links and with a captured style, when given, and carrying attribute links by
// attribute name), or two attribute ports with an attribute link. A connection between ports of one
// kind, between ports already joined, or one that would close a cycle is refused silently: the step
// is then a no-op. The created link's id is learnt on the first do and reused by every redo.
// A port that a collapsed container shows stands for its inner port, which the link joins instead.
// A link into an input that takes dynamic connections first makes the transformer grow a new input
// for the incoming feature type (a step of its own on the stack, made once) and enters that one.
#pragma once

#include "uicore/linkstyle.h"
#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TLDoc;
class TLPort;
class TLFeatLink;
class TLTransformerNode;
class TransformerDynamicPortConnectionOpertion;

class QuickConnectOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    // A captured link: its style and its position among its source port's links (-1 appends).
    struct LinkInfo
    {
        ui::core::LinkStyle style{};
        int linkIndex = -1;
    };
    using AttributePairs = QSet<std::pair<QString, QString>>;

    QuickConnectOperation(TLDoc* doc, TLPort* a, TLPort* b, const AttributePairs& pairs = {});
    QuickConnectOperation(TLDoc* doc, TLPort* a, TLPort* b, const LinkInfo& info, const AttributePairs& pairs);
    // Source: the transformer's output port named `portName`, found again at each do.
    QuickConnectOperation(TLDoc* doc, const QString& portName, TLTransformerNode* transformer, TLPort* port,
                          const AttributePairs& pairs);
    // Target: the transformer's input port named `portName`, found again at each do.
    QuickConnectOperation(TLDoc* doc, TLPort* port, const QString& portName, TLTransformerNode* transformer,
                          const LinkInfo& info, const AttributePairs& pairs);
    ~QuickConnectOperation() override;

    static LinkInfo captureLinkInfo(const TLFeatLink* link);
    // Joins the attributes the pairs name (source attribute, target attribute) across a feature link
    // with attribute links, giving them the listed ids in turn (a redo); answers the ids made.
    static QList<unsigned long long> linkAttributes(TLDoc* doc, TLFeatLink* link, const AttributePairs& pairs,
                                                    const QList<unsigned long long>& ids = {});

    unsigned long long sourcePortId() const { return source_; }
    unsigned long long targetPortId() const { return target_; }
    // The created link, INVALID_ID before the first do and when nothing was made.
    unsigned long long linkId() const { return linkId_; }
    // The step that grew a dynamic input for this link, null when none was needed.
    TransformerDynamicPortConnectionOpertion* dynamicPortStep() const;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

protected:
    std::vector<TLSuperDocOperation*> parts() const override;

private:
    void setEnds(TLPort* a, TLPort* b);
    void addAttributeLinks(TLDoc* doc, TLFeatLink* link);
    // Makes the link enter a new dynamic input when `to` takes dynamic connections; false when that
    // cannot be done (the step is then a no-op).
    bool useDynamicInput(TLDoc* doc, TLFeatPort* from, TLFeatPort*& to);

    LinkInfo info_;
    unsigned long long source_ = 0;
    unsigned long long target_ = 0;
    unsigned long long linkId_ = 0;
    AttributePairs pairs_;
    QList<unsigned long long> attributeLinkIds_;
    QString portName_;
    unsigned long long namedTransformer_ = 0;
    int namedSide_ = 0;
    // The step that grew a dynamic input for the link: part of this one.
    std::unique_ptr<TransformerDynamicPortConnectionOpertion> dynamicStep_;
    unsigned long long dynamicTransformer_ = 0;
};
