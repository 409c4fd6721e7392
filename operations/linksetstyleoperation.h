// Gives feature links a new style as one undoable step, and can carry the change along the network:
// upstream, downstream or both, to the neighbouring links that still have the style the changed link
// had ("match") or to every connected link ("force"), level by level until no new link is found. A
// link is restyled at most once per do, so loop-back cycles end and diamonds are walked once; undo
// gives every link back its exact pen width, pen style, colour and style name.
#pragma once

#include "uicore/linkstyle.h"
#include "operations/tllocaldocoperation.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class TLFeatLink;

class LinkSetStyleOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    enum StylePropagation {
        UpstreamMatch = 0,
        DownstreamMatch = 1,
        AllConnectedMatch = 2,
        UpstreamForce = 3,
        DownstreamForce = 4,
        AllConnectedForce = 5,
        NoPropagation = 6,
    };

    LinkSetStyleOperation(TLDoc* doc, const QList<unsigned long long>& ids, const ui::core::LinkStyle& style,
                          StylePropagation propagation);
    ~LinkSetStyleOperation() override;

    // The propagation the link editor's direction value chooses ("Upstream_Match", ...); any other
    // text: none.
    static StylePropagation propagationFromText(const QString& text);

    // How many links the step would restyle: the given ones (all ids), and those it would reach
    // upstream and downstream. Changes nothing.
    void numAffectedLinks(int& selected, int& upstream, int& downstream) const;
    // The same counts as the last do found them, without a new search (0 upstream and downstream before
    // the first do): what a step just done reached.
    void reachedLinks(int& selected, int& upstream, int& downstream) const;
    // Retargets the step; one already done is undone and done again with the new target.
    void setNewStyle(const ui::core::LinkStyle& style, StylePropagation propagation);
    // One level of the search from the step's own links.
    void computeLinksToChange(QSet<unsigned long long>& upstream, QSet<unsigned long long>& downstream) const;
    // Forgets what the last do restyled.
    void clear();

    // Every link the last do restyled, with its style before the step, in the order restyled.
    QMap<unsigned long long, ui::core::LinkStyle> savedStyles() const;
    // The links the step was made for.
    const QList<unsigned long long>& linkIds() const { return ids_; }
    const ui::core::LinkStyle& newStyle() const { return style_; }
    StylePropagation propagation() const { return propagation_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    // A link as it was drawn before the step.
    struct SavedLink
    {
        unsigned long long id = 0;
        QString styleName;
        QColor colour;
        int penWidth = 0;
        int penStyle = 0;
    };
    enum Direction { Up = 1, Down = 2 };
    // The links reached from the step's links, level by level, with the direction each was reached
    // in; `visited` holds the step's own links and grows with every link reached.
    static void walk(const QList<TLFeatLink*>& start, int directions, bool force, QSet<unsigned long long>& visited,
                     QList<TLFeatLink*>& up, QList<TLFeatLink*>& down);
    // The step's own feature links that exist, each once, in the order given.
    QList<TLFeatLink*> ownLinks(TLDoc* doc) const;
    static void neighbours(TLFeatLink* link, int direction, bool force, QList<TLFeatLink*>& out);
    int directions() const;
    bool forces() const;
    void restyle(TLFeatLink* link);

    QList<unsigned long long> ids_;
    ui::core::LinkStyle style_;
    StylePropagation propagation_;
    QList<SavedLink> saved_;
    int reachedUp_ = 0;
    int reachedDown_ = 0;
};
