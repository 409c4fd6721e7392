// A feature link: features pass along it from an output feature port to an input one. It may
// carry a breakpoint and its own drawing style.
#pragma once

#include "tllink.h"

#include "uicore/linkstyle.h"

#include <QtGui/QColor>

class TLFeatPort;
class Breakpoint;
class TLAttributeLink;

class TLFeatLink : public TLLink
{
public:
    TLFeatLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id = TLObject::INVALID_ID);

    TLFeatPort* fromPort() const;
    TLFeatPort* toPort() const;
    // The connection as a user tells it from others: "Source -> Target", each node followed by ": " and
    // the port's name when the node has several ports on that side ("Tester: PASSED -> Logger").
    QString label() const;

    bool hasBreakpoint() const { return breakpoint() != nullptr; }
    Breakpoint* breakpoint() const;
    // Adds a breakpoint (recorded); the existing one when there is one.
    Breakpoint* addBreakpoint(TLObjectID id = TLObject::INVALID_ID);
    void removeBreakpoint();
    QString breakpointId() const;
    bool breakpointHit() const { return breakpointHit_; }
    void setBreakpointHit(bool hit);

    QString linkStyleName() const { return styleName_; }
    void setLinkStyleName(const QString& name);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    int penWidth() const { return penWidth_; }
    void setPenWidth(int width);
    int penStyle() const { return penStyle_; }
    void setPenStyle(int style);
    // The link's style as one value: name, colour (in both colour fields), pen width and style.
    ui::core::LinkStyle linkStyle() const;
    void setLinkStyle(const ui::core::LinkStyle& style);
    // The help topic of feature connections ("tl_feature_connections"), the same for every link.
    static QString helpContext();
    bool isHidden() const { return hidden_; }
    // A hidden link takes no room either.
    using TLLink::isExcludedFromPush;
    bool isExcludedFromPush(const QList<TLContainerNode*>& containers) const override
    {
        return hidden_ || TLLink::isExcludedFromPush(containers);
    }
    void setHidden(bool hidden);

    // The attribute links between the attributes of the two feature types this link joins.
    QList<TLAttributeLink*> attributeConnections() const;

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;
    // The connection style dialog (the editor's editFeatureLink).
    bool edit(TLEditor& editor) override;

private:
    bool breakpointHit_ = false;
    QString styleName_;
    QColor colour_;
    int penWidth_ = 0;
    int penStyle_ = 0;
    bool hidden_ = false;
};
