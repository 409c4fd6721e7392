// What a row of a summary view is drawn as: a short-lived object, made by the card delegate for one
// paint, size, mouse or hover call, that reads the row's text and types once and knows how to measure,
// paint and react to the pointer. Hover and press state outlive the cards (class-wide), and so do the
// fonts and icons, which are made once. Colours are read from the theme on every paint.
#pragma once

#include "compare/tldiffsummaryitem.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QStyleOptionViewItem>

class QAbstractItemModel;
class QMouseEvent;
class QPainter;

class TLDiffAbstractCard : public QObject
{
    Q_OBJECT

public:
    explicit TLDiffAbstractCard(const QModelIndex& index);
    ~TLDiffAbstractCard() override;

    virtual void paint(QPainter* painter, const QStyleOptionViewItem& option) const = 0;
    virtual QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    virtual bool editorEvent(const QMouseEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const = 0;
    virtual bool hoverEvent(const QEvent* event, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const = 0;

    // The fonts of every card, fixed by the first option ever passed.
    static QFont textFont(const QStyleOptionViewItem& option);
    static QFont labelFont(const QStyleOptionViewItem& option);
    static QFont infoFont(const QStyleOptionViewItem& option);
    static QFont overviewFont(const QStyleOptionViewItem& option, bool underline);

    QString itemText() const { return itemText_; }
    static QString overviewText();
    TLDiffSummaryItem::ComponentType componentType() const { return componentType_; }
    TLDiffSummaryItem::ChangeType changeType() const { return changeType_; }

    QColor cardColour(TLDiffSummaryItem::ChangeType context) const;
    QColor accentColour(TLDiffSummaryItem::ChangeType context) const;
    QColor selectColour() const;
    QColor disabledCardColour() const;
    QColor disabledTextColour() const;
    QColor emptyLineTextColour(bool selected, bool hovered) const;
    static QColor hoverColour();
    static QColor outlineColour();
    static QColor textColour(bool selected, bool cardHovered, bool overviewHovered);
    static QColor groupTextColour(bool hovered);
    static QColor overviewTextColour(bool selected, bool cardHovered);
    QIcon componentIcon() const;

    // Forgets the hovered row and gives it back.
    static QModelIndex clearHoveredIndex();
    // The same, asking for the former row to be repainted.
    void clearHoveredCard() const;
    // Makes the row the hovered one, asking for it and the former one to be repainted; false when it
    // already was.
    bool hoverCard(const QModelIndex& index) const;
    static QModelIndex hoveredCardIndex() { return hoveredCardIndex_; }

Q_SIGNALS:
    void overviewTextClicked(const QModelIndex& index) const;
    void update(const QModelIndex& index) const;
    void toggleExpandState(const QModelIndex& index) const;
    void itemSelected(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags) const;
    void cardClicked(const QModelIndex& index) const;

protected:
    // The row under the pointer, shared by every card and view.
    static QPersistentModelIndex hoveredCardIndex_;

private:
    QString itemText_;
    TLDiffSummaryItem::ComponentType componentType_ = TLDiffSummaryItem::NoComponent;
    TLDiffSummaryItem::ChangeType changeType_ = TLDiffSummaryItem::NoChange;
};
