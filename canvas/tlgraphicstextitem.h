// The text part of a canvas item: the rich (HTML) text of an annotation, or the one-line name or
// description in a node's banner, elided to the width its owner gives. It follows the object and the
// theme, and is where in-place editing happens: the owner starts an edit, the user types, and every
// way out of the edit (Return, Escape, focus loss of a name) commits the text as one undoable rename.
// Web addresses in rich text become links; only http, https and mailto links open at once, any other
// link only after the user agrees. While an annotation is edited a formatting toolbar floats above it
// and its text menu offers the same formatting.
//
// A canvas shows thousands of names, so a one-line text keeps its font, colour, width and shown (elided)
// text itself and paints them from a static text made at its first paint; the text document, with its
// layout and editing machinery, is filled only while the name is edited. The font, colour, width and
// plain-text calls below stand in for the text item's own on such a text. Rich text lives in the
// document, which is made when the text is first measured, drawn or reached by an event: until then
// the item keeps what it is given (text, font, colour, width) and hands it over in one go, so that an
// annotation built and refreshed several times on opening a workspace parses and lays out its text once.
#pragma once

#include <QTransform>

#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QStaticText>
#include <QTextCursor>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QUrl;
class QZYVAction;
class TLGraphicTextClearFormatAction;
class TLGraphicTextPasteAction;
class TLGraphicTextPlainPasteAction;
class TLGraphicsItem;
class TLGraphicsToolbarProxy;
class TLGUITheme;
class TLObjProps;
class TLRenameCommitter;
class TLSuperDocOperation;

class TLGraphicsTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    // Rich texts grow to this many characters of preferred width at most, names are measured on them.
    static constexpr int kPreferredSizeChars = 150;
    // A one-line text is cut to this many characters (with an ellipsis where its elision would put one)
    // before anything measures it: no canvas shows more, and shaping a name of millions took minutes.
    static constexpr int kMaxShownChars = 4096;
    // The scale below which the text is not drawn (it could not be read).
    static constexpr double kLegibleScale = 0.3;
    // The scale a painter transform draws at: the square root of its area factor, read from the
    // matrix itself, so that the translation of an item far from the origin does not round it.
    static double scaleOf(const QTransform& world);
    // One rule for every item of a view: text drawn at that scale (or transform) can be read. A view
    // at 30 % shows every name, one at 29 % none.
    static bool isLegibleScale(double scale) { return scale >= kLegibleScale - 1e-9; }
    static bool isLegibleAt(const QTransform& world) { return isLegibleScale(scaleOf(world)); }

    TLGraphicsTextItem(TLGraphicsItem* owner, bool richText, bool descriptionMode);

    ~TLGraphicsTextItem() override;

    void startEdit(bool selectAll, TLSuperDocOperation* existingOperation);
    void endEdit();
    bool isEditing() const { return editing; }
    // Whether the last paint drew the text (false when it was too small to read).
    bool drewLastPaint() const { return drewLastPaint_; }
    void forgetLastPaint() { drewLastPaint_ = false; }
    bool isRichText() const { return richText_; }

    // Stores and shows a text (while editing only stores it).
    void setText(const QString& text);
    QString text() const { return text_; }
    // Shows a text without storing it.
    void updateText(const QString& text);
    // The text document (a rich text's made on first need), its cursor and its text as HTML. They hide
    // the text item's own, which would answer from an empty document before the rich text's is made.
    QTextDocument* document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor& cursor);
    QString toHtml() const;
    void setHtml(const QString& html);
    void setPlainText(const QString& text);
    // Whether a rich text's document has been made yet.
    bool hasRichDocument() const { return richDocument_; }
    // Whether the box is the text's laid-out size. A rich text is laid out only once it is first shown
    // (its document made) or measure() is called; until then its box is an estimate from its text and
    // font, without layout, so that opening a workspace lays out only the annotations in view. Once laid
    // out a text stays so: later changes are laid out at once.
    bool isMeasured() const { return !richText_ || richDocument_ || measured_; }
    // What a rich text of an object type starts with before it exists: the font it is drawn in and
    // the scale of the item (the font grows by the theme's zoom scale, the item shrinks by it).
    static QFont richTextFont(const TLGUITheme* theme, unsigned objectType);
    static double richTextScale();
    // The estimated box of a rich text (its longest line and its lines, wrapped at the width when
    // one is given, in the font's average character width and line spacing), in the text's own
    // coordinates.
    static QRectF estimatedRichBounds(const QString& html, const QFont& font, double textWidth);
    void measure();
    void setSize(const QSizeF& size);
    QSizeF size() const { return size_; }
    QSizeF preferredSize() const;
    // What a one-line text measures before it has a document, without an item: its preferred size
    // in a font, and the height of its box in a font. A banner is measured on these before its parts
    // are made.
    static QSizeF preferredSizeFor(const QFont& font, const QString& text);
    static double boxHeightFor(const QFont& font);
    // The theme's font for an object type in the style of `current` (weight, italic, strike-out,
    // underline), as a text item takes it; the size is the caller's.
    static QFont themeFontFor(const TLGUITheme* theme, TLObjProps::ObjectType type, const QFont& current);
    void setCurrentFont(const QFont& font);
    Qt::TextElideMode elideMode() const { return elideMode_; }

    QFont font() const;
    void setFont(const QFont& font);
    QColor defaultTextColor() const;
    void setDefaultTextColor(const QColor& colour);
    double textWidth() const;
    void setTextWidth(double width);
    // The text shown (elided for a one-line text; what is typed while editing).
    QString toPlainText() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;

    // Opens a link of the text: http, https and mailto at once; a local file only after the user
    // agrees; anything else never. True when it was opened.
    static bool openLink(const QUrl& url);
    // The regular expression that finds web addresses in rich text.
    static const QRegularExpression& webUrlPattern();

    // The floating formatting toolbar while an annotation is edited; null otherwise.
    TLGraphicsToolbarProxy* toolbar() const;
    // The formatting actions that take part in key shortcuts and state refresh (those still alive).
    QList<QZYVAction*> formattingActions() const;

    // Test mode: the text menu of an edited annotation is not shown but handed to the hook, which
    // returns the entry to choose (null: none). An empty hook chooses nothing.
    static void setMenuHookForTests(std::function<QAction*(QMenu&)> hook);

    // The in-place edit is running; the owner reads it.
    bool editing = false;
    bool drewLastPaint_ = false;

public Q_SLOTS:
    void updateActionStates();
    void resize();
    void updateProperties(TLObjProps* props);
    void updateDefaultFont();
    void updateElideMode(Qt::TextElideMode mode);

Q_SIGNALS:
    void boundsChanged();

protected:
    bool sceneEvent(QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TLGUITheme* theme() const;
    void fixAlignment();
    void enableWebUrls();
    void updateDefaultTextColor();
    void setDefaultTextOption();
    void buildToolbar();
    // The annotation's word wrap and background colour entries, for the text toolbar and menu.
    QList<QAction*> commentActions(QObject* parent) const;
    // The paste, plain paste and clear-format actions of an edit, made on first need.
    void makeOwnActions();
    void modifyMenuEditActions(QMenu* menu);
    // Whether the text document holds the text: rich text once its document is made, a one-line text
    // while edited.
    bool documentInUse() const { return richText_ ? richDocument_ : editing; }
    // Makes a rich text's document from what the item keeps, once; nothing for a one-line text.
    void ensureRichDocument() const;
    void makeRichDocument();
    // Shows a rich text in the document.
    void showRichText(const QString& text);
    // A rich text without its document: the box its document would have, measured on a document shared
    // by all such texts, and the note that what it depends on changed.
    QRectF richBounds() const;
    void richBoundsChanged();
    // The text options, web links and alignment of a text document (the item's or the measuring one).
    QTextOption textOption(const QTextDocument& doc) const;
    void enableWebUrls(QTextDocument* doc) const;
    void applyAlignment(QTextDocument* doc) const;
    // Hands a one-line text to the document for editing, and takes it back.
    void fillDocument();
    void releaseDocument();
    // A one-line text outside its document: the box the document would have, and the painting.
    void updateLightBounds();
    QRectF lightBounds() const;
    // The text elided to the width the owner gives, in the current font.
    QString elided(const QString& text) const;
    // The text cut to kMaxShownChars characters as the elide mode cuts it.
    QString cutForShowing(const QString& text) const;
    const QString& shownText() const;
    void paintLight(QPainter* painter);

    TLGraphicsItem* owner_;
    bool richText_;
    bool descriptionMode_;
    Qt::TextElideMode elideMode_ = Qt::ElideNone;
    Qt::Alignment alignment_;
    QString text_;
    QSizeF size_{-1, -1};
    TLObjProps* objectInfo_ = nullptr;
    TLRenameCommitter* renameCommitter_ = nullptr;
    // The formatting toolbar while a rich text is edited: an item of the scene of its own, so it goes
    // with the text item when the object is removed in the middle of an edit (an undo).
    QPointer<TLGraphicsToolbarProxy> toolbar_;
    QList<QPointer<QZYVAction>> actions_;
    TLGraphicTextPasteAction* pasteAction_ = nullptr;
    TLGraphicTextPlainPasteAction* plainPasteAction_ = nullptr;
    TLGraphicTextClearFormatAction* clearFormatAction_ = nullptr;
    int tabWidth_ = 0;
    // A one-line text outside editing: what the document would otherwise hold.
    QFont font_;
    mutable QSizeF preferred_; // preferredSize() of text_ in font_, invalid until measured
    QColor colour_;
    double textWidth_ = -1;
    QString unelided_;
    mutable QString shown_;
    mutable bool shownStale_ = false;
    // Measured when asked: a name takes its font, width and text one after the other.
    mutable QRectF lightBounds_;
    mutable bool lightBoundsStale_ = true;
    std::unique_ptr<QStaticText> staticText_;
    // Rich text: whether the document is made, the text to show in it until it is, and the HTML last
    // handed to it (a refresh with the same text while not edited parses nothing again).
    bool richDocument_ = false;
    bool measured_ = false;
    QString pendingRich_;
    QString shownRich_;
    bool shownRichValid_ = false;
    mutable QRectF richBounds_;
    mutable bool richBoundsStale_ = true;
};
