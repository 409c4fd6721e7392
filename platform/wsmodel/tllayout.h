// The layout interface that inserting operations use: they cannot place new objects themselves (a view
// has no items for them yet), so they ask the view's layout for rules (place beside an anchor or at a
// point, align at a margin, rename in place, push out of the way), queue each new object with a rule,
// and name the step the resulting moves belong to. The view runs the rules once it shows the objects.
// A document on no view has no layout: operations then place objects from the model alone.
#pragma once

#include "tlsuperdocoperation.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QSet>
#include <QtCore/QVariant>

#include <tuple>
#include <type_traits>

class TLDoc;

class TLLayout
{
public:
    // The layout of the first view that shows the document (TLDocAppNotifier::layout); null when none does.
    static TLLayout* forDocument(const TLDoc* doc);

    enum RuleType { PlacementRule = 0, AlignmentRule = 1, RenameRule = 2, CollisionRule = 3 };
    enum Placement { NoPlacement = 0, LeftOf = 1, RightOf = 2, Above = 3, Below = 4 };
    enum Alignment { NoAlignment = 0, Alignment1 = 1, Alignment2, Alignment3, Alignment4, Alignment5, Alignment6 };
    enum Margin { NoMargin = 0, MarginBelowObjects = 1, MarginLeft = 2, MarginRight = 3 };

    class Rule
    {
    public:
        explicit Rule(TLLayout* owner) : layout(owner) { }
        virtual ~Rule() = default;
        virtual void execute(unsigned long long id) = 0;
        // Rules of equal identity within one run are one rule.
        virtual QByteArray uniqueId() const = 0;

        QSet<unsigned long long> objects; // the ids queued with this rule
        bool checkCollisions = false; // a collision pass follows this rule for each of its objects
        TLLayout* layout = nullptr;
        QPointer<TLSuperDocOperation> operation;
    };

    virtual ~TLLayout() = default;
    virtual void useOperation(TLSuperDocOperation* op) = 0;
    virtual Rule* createRule(RuleType type, const QVariant& value) = 0;
    virtual void layoutObject(unsigned long long id, Rule* rule) = 0;
    virtual bool containsObject(unsigned long long id) const = 0;
    // What the view shows, in its own coordinates; the pointer over it (null when the pointer is
    // elsewhere); a point of the view in document coordinates.
    virtual QRectF visibleRect() const = 0;
    virtual QPointF mousePos() const = 0;
    virtual QPointF mapToDoc(const QPointF& point) const = 0;

    // Leaves the object where it stands and then moves it out of the way of the objects it lands on
    // (a placement that moves nothing, with the collision pass): for an object placed by the model.
    void layoutClearOfOthers(unsigned long long id)
    {
        if (Rule* rule = createRule(PlacementRule, QVariant::fromValue(std::tuple<Placement, unsigned long long>(
                                                        NoPlacement, id)))) {
            rule->checkCollisions = true;
            layoutObject(id, rule);
        }
    }

    // Packs the values: one QPointF as it is, several as a std::tuple.
    template <class... T>
    Rule* createRule(RuleType type, T... values)
    {
        if constexpr (sizeof...(T) == 1 && (std::is_same_v<T, QPointF> && ...))
            return createRule(type, QVariant::fromValue(values...));
        else
            return createRule(type, QVariant::fromValue(std::tuple<T...>(values...)));
    }
};

Q_DECLARE_METATYPE(TLLayout::Placement)
Q_DECLARE_METATYPE(TLLayout::Alignment)
Q_DECLARE_METATYPE(TLLayout::Margin)
using TLLayoutAnchor = std::tuple<TLLayout::Placement, unsigned long long>;
using TLLayoutAnchorBeyond = std::tuple<TLLayout::Placement, unsigned long long, bool>;
using TLLayoutAlignment = std::tuple<TLLayout::Alignment, TLLayout::Margin>;
Q_DECLARE_METATYPE(TLLayoutAnchor)
Q_DECLARE_METATYPE(TLLayoutAnchorBeyond)
Q_DECLARE_METATYPE(TLLayoutAlignment)
