// The text part of a canvas item: the rich (HTML) text of an annotation, or the one-line name or
// description in a node's banner, elided to the width its owner gives. It follows the object and the
// theme, and is where in-place editing happens: the owner starts an edit, the user types, and every
// way out of the edit (Return, Escape, focus loss of a name) commits the text as one undoable rename.
// Web addresses in rich text become links; only http, https and mailto links open at once.
#pragma once

#include <QGraphicsTextItem>
#include <QPointer>
#include <QSizeF>

class QUrl;
class TLGraphicsItem;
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
    // The scale below which the text is not drawn (it could not be read).
    static constexpr double kLegibleScale = 0.3;

    TLGraphicsTextItem(TLGraphicsItem* owner, bool richText, bool descriptionMode);

    void startEdit(bool selectAll, TLSuperDocOperation* existingOperation);
    void endEdit();
    bool isEditing() const { return editing; }
    bool isRichText() const { return richText_; }

    // Stores and shows a text (while editing only stores it).
    void setText(const QString& text);
    QString text() const { return text_; }
    // Shows a text without storing it.
    void updateText(const QString& text);
    void setSize(const QSizeF& size);
    QSizeF size() const { return size_; }
    QSizeF preferredSize() const;
    void setCurrentFont(const QFont& font);
    Qt::TextElideMode elideMode() const { return elideMode_; }

    // Opens a link of the text: http, https and mailto at once; a local file only after the user
    // agrees; anything else never. True when it was opened.
    static bool openLink(const QUrl& url);
    // The regular expression that finds web addresses in rich text.
    static const QRegularExpression& webUrlPattern();

    // The in-place edit is running; the owner reads it.
    bool editing = false;

public Q_SLOTS:
    void updateActionStates();
    void resize();
    void updateProperties(TLObjProps* props);
    void updateDefaultFont();
    void updateElideMode(Qt::TextElideMode mode);

Q_SIGNALS:
    void boundsChanged();

protected:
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

    TLGraphicsItem* owner_;
    bool richText_;
    bool descriptionMode_;
    Qt::TextElideMode elideMode_ = Qt::ElideNone;
    Qt::Alignment alignment_;
    QString text_;
    QSizeF size_{-1, -1};
    TLObjProps* objectInfo_ = nullptr;
    TLRenameCommitter* renameCommitter_ = nullptr;
    int tabWidth_ = 0;
};
