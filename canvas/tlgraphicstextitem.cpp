/*
 * Shows and edits the text of a canvas item, either as rich HTML text or as a one-line text,
 * chosen at construction. Both put off the costly QTextDocument: a rich text keeps its HTML, font,
 * width and colour aside and answers with an estimated or measured box until something needs its
 * document, and a one-line text is painted from a cached QStaticText and fills a document when it
 * is edited. The setters therefore have two paths, and mark cached boxes stale instead of
 * measuring at once. startEdit() turns on the editor, and endEdit() takes the text back, refreshes
 * what is shown and hands the result to the rename committer. boundsChanged() tells the owner and
 * the toolbar that the box may have moved.
 */
#include "canvas/tlgraphicstextitem.h"

#include "canvas/tlcanvasactionhandler.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcanvastextdocument.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "document/sharedworkspacehelpers.h"

#include "actions/tlrenamecommitter.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicpopmoreaction.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlgraphictextboldaction.h"
#include "canvas/tlgraphictextchoosecoloraction.h"
#include "canvas/tlgraphictextchoosefontaction.h"
#include "canvas/tlgraphictextclearformataction.h"
#include "canvas/tlgraphictextfontsizechangeaction.h"
#include "canvas/tlgraphictextinsertlinkaction.h"
#include "canvas/tlgraphictextinsertlistaction.h"
#include "canvas/tlgraphictextinserttableaction.h"
#include "canvas/tlgraphictextitalicaction.h"
#include "canvas/tlgraphictextpasteaction.h"
#include "canvas/tlgraphictextplainpasteaction.h"
#include "canvas/tlgraphictextselectallaction.h"
#include "canvas/tlgraphictexttableeditinsertaction.h"
#include "canvas/tlgraphictexttableeditremoveaction.h"
#include "canvas/tlgraphictextunderlineaction.h"
#include "canvas/tlguitheme.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvkeyeventequiv.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvobjectname.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvstriplinkcolorfromhtml.h"
#include "widgets/qzyvtextedit.h"

#include <QKeySequence>
#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QCursor>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The margin a text document keeps around its text; a one-line text outside its document keeps the same, so
// that it measures and sits as the document would.
constexpr double kTextDocumentMargin = 4;

// A name typed or pasted with line breaks becomes one line.
QString textItemOneLine(QString text)
{
    // The pair goes first: "a\r\nb" becomes "a b", while replacing the single characters first
    // would leave two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // The last two are Unicode's line and paragraph separators, which text copied from a rich
    // document can hold.
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// The advance of a one-line text in a font, kept for the texts measured before: a workspace
// measures the same names again each time its nodes are laid out, and shaping is the dear part.
double textItemAdvance(const QFont& font, const QString& text)
{
    // One table for all items. Nothing locks it, so calls have to stay on one thread.
    static QHash<std::pair<QFont, QString>, double> advances;
    const std::pair<QFont, QString> key(font, text);
    if (const auto found = advances.constFind(key); found != advances.cend())
        return *found;
    // Emptied as a whole at the bound instead of tracking which entries are old; the names still
    // in use are simply measured again.
    if (advances.size() > 100000)
        advances.clear();
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    advances.insert(key, advance);
    return advance;
}

// In test mode the text menu is handed here instead of being shown.
std::function<QAction*(QMenu&)>& textItemMenuHook()
{
    static std::function<QAction*(QMenu&)> hook;
    return hook;
}

} // namespace

// An empty function takes the hook away again; contextMenuEvent() tests for that before calling
// it.
void TLGraphicsTextItem::setMenuHookForTests(std::function<QAction*(QMenu&)> hook)
{
    textItemMenuHook() = std::move(hook);
}

const QRegularExpression& TLGraphicsTextItem::webUrlPattern()
{
    // Letters, "://", a run up to a slash, blank or parenthesis, then an optional path.
    // Parentheses end the match, so an address written in brackets is linked without the closing
    // one.
    static const QRegularExpression pattern(QStringLiteral("[a-z]+://[^/\\s()]*(/[^\\s()]*)?"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Web and mail links open directly, links that lead nowhere are refused, and the rest open after
// the user agrees. The result tells whether the link was opened, so a refusal by the user gives
// false.
bool TLGraphicsTextItem::openLink(const QUrl& url)
{
    if (QZYVIsOpenableUrl(url))
        return QZYVOpenUrl(url);
    // Any other link (a local file, a program's own scheme) could start anything: the user decides first,
    // seeing the whole link. A link without a scheme or with nothing after it leads nowhere.
    if (!url.isValid() || url.scheme().isEmpty() || url.toString(QUrl::RemoveScheme).isEmpty()) {
        qWarning("Refused to open the link \"%s\": it names no scheme or no target",
                 qUtf8Printable(url.toDisplayString()));
        return false;
    }
    const QString question = url.isLocalFile()
        ? tr("This link opens a file on this computer:\n%1\n\nOpen it?")
        : tr("This link is not a web or mail address and may start another program:\n%1\n\nOpen it?");
    if (!QZYVMessageBox::showQuestion(nullptr, question.arg(url.toDisplayString()), {{}, tr("Open Link")}))
        return false;
    // In test mode the question has been asked by now, but nothing is launched; the answer still
    // counts as opened.
    if (ui::core::SettingsManager::instance()->testMode())
        return true;
    return QDesktopServices::openUrl(url);
}

// The owner may be null: object, canvas and theme then fall back to null or to the global theme,
// and the text starts empty.
TLGraphicsTextItem::TLGraphicsTextItem(TLGraphicsItem* owner, bool richText, bool descriptionMode)
    : QGraphicsTextItem(owner),
      owner_(owner),
      richText_(richText),
      descriptionMode_(descriptionMode)
{
    objectInfo_ = owner ? owner->objectInfo() : nullptr;
    TLGraphicsItemDelegate* d = owner ? owner->delegate() : nullptr;
    // Has to exist before updateProperties() below, which uses it without a check.
    renameCommitter_ = new TLRenameCommitter(d ? d->canvas() : nullptr, objectInfo_, descriptionMode_, this);
    updateDefaultFont();
    connect(this, &QGraphicsTextItem::linkActivated, this, [](const QString& link) { openLink(QUrl(link)); });
    setDefaultTextOption();
    TLGUITheme* t = theme();
    alignment_ = t->textAlignment(objectInfo_ ? objectInfo_->objectType() : TLObjProps::NoType, descriptionMode_);
    elideMode_ = t->textTruncation();
    // The first properties are taken by hand, since infoChanged() is connected just after this.
    if (objectInfo_)
        updateProperties(objectInfo_);
    if (owner)
        connect(owner, &TLGraphicsItem::infoChanged, this, &TLGraphicsTextItem::updateProperties);
    connect(t, &TLGUITheme::themeChanged, this, &TLGraphicsTextItem::updateDefaultFont);
    connect(t, &TLGUITheme::themeFontChanged, this, &TLGraphicsTextItem::updateDefaultFont);
    connect(t, &TLGUITheme::elideModeChanged, this, &TLGraphicsTextItem::updateElideMode);
    // Connected last, so the boundsChanged() signals sent while the constructor fills the text do
    // not yet resize the owner.
    if (richText_) {
        connect(this, &TLGraphicsTextItem::boundsChanged, this, &TLGraphicsTextItem::resize);
        if (owner)
            connect(this, &TLGraphicsTextItem::boundsChanged, owner, &TLGraphicsItem::resize);
    }
}

// A toolbar that was added to a scene belongs to that scene, so it does not go with this item: it
// is taken out first, which hands it back, and then deleted.
TLGraphicsTextItem::~TLGraphicsTextItem()
{
    if (toolbar_) {
        toolbar_->hide();
        if (toolbar_->scene())
            toolbar_->scene()->removeItem(toolbar_);
        toolbar_->deleteLater();
    }
}

TLGraphicsToolbarProxy* TLGraphicsTextItem::toolbar() const
{
    return toolbar_;
}

// Lets the const getters build the document on first use, hence the cast. It does nothing for a
// one-line text or once the document exists.
void TLGraphicsTextItem::ensureRichDocument() const
{
    if (richText_ && !richDocument_)
        const_cast<TLGraphicsTextItem*>(this)->makeRichDocument();
}

// Turns the text kept aside into a real document. From here on the base class holds font, colour
// and width, and font_, textWidth_ and colour_ are no longer kept up to date.
void TLGraphicsTextItem::makeRichDocument()
{
    // An estimated box gives way to the document's.
    const bool estimated = !measured_;
    // Has to run while boundingRect() still returns the estimated box, so before richDocument_
    // changes its answer.
    if (estimated)
        prepareGeometryChange();
    // Set before the work starts, so that a getter reached on the way does not start building a
    // second document.
    richDocument_ = true;
    measured_ = true;
    // The document is filled before the item takes it: it has no layout until then, so the text is
    // laid out once, with everything it is given. The text loads nothing from outside the program.
    auto* doc = new TLCanvasTextDocument(this);
    doc->setDefaultFont(font_);
    doc->setTextWidth(textWidth_);
    doc->setDefaultTextOption(textOption(*doc));
    const QString shown = TLCanvasTextDocument::shownText(pendingRich_);
    doc->setHtml(shown);
    enableWebUrls(doc);
    applyAlignment(doc);
    // Remembered so that showRichText() can skip a refresh that brings the same HTML.
    shownRich_ = shown;
    shownRichValid_ = true;
    pendingRich_.clear();
    setDocument(doc);
    // Links go through the link policy instead of opening by themselves.
    setOpenExternalLinks(false);
    QGraphicsTextItem::setDefaultTextColor(colour_);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Connected after the filling and after setDocument(): it has to watch the new document, and
    // the filling itself should not send signals.
    connect(QGraphicsTextItem::document(), &QTextDocument::contentsChanged, this, &TLGraphicsTextItem::boundsChanged);
    // A box that was measured came from the same layout, so the owner has to hear of a change just
    // when an estimate is replaced.
    if (estimated)
        Q_EMIT boundsChanged();
}

// Replaces an estimated box by an exact one without building this item's own document:
// richBounds() then lays the text out in its shared document.
void TLGraphicsTextItem::measure()
{
    if (isMeasured())
        return;
    prepareGeometryChange();
    measured_ = true;
    // The cached box may be the estimate; marking it stale makes the next read go through the
    // layout.
    richBoundsStale_ = true;
    update();
    Q_EMIT boundsChanged();
}

// Writes HTML into the existing document unless it already shows the same. startEdit() clears
// shownRichValid_, so the first text after an edit is written even if it equals the one from
// before.
void TLGraphicsTextItem::showRichText(const QString& text)
{
    const QString shown = TLCanvasTextDocument::shownText(text);
    if (shownRichValid_ && !editing && shown == shownRich_)
        return;
    setHtml(shown);
    // setHtml() replaced the formats too, so the links have to be marked again.
    enableWebUrls(document());
    shownRich_ = shown;
    shownRichValid_ = true;
}

// This and the wrappers below hide functions of the base class that are not virtual. A call
// through a QGraphicsTextItem pointer skips them, and with them the building of the document.
QTextDocument* TLGraphicsTextItem::document() const
{
    ensureRichDocument();
    return QGraphicsTextItem::document();
}

QTextCursor TLGraphicsTextItem::textCursor() const
{
    ensureRichDocument();
    return QGraphicsTextItem::textCursor();
}

QString TLGraphicsTextItem::toHtml() const
{
    ensureRichDocument();
    return QGraphicsTextItem::toHtml();
}

void TLGraphicsTextItem::setTextCursor(const QTextCursor& cursor)
{
    ensureRichDocument();
    QGraphicsTextItem::setTextCursor(cursor);
}

void TLGraphicsTextItem::setHtml(const QString& html)
{
    ensureRichDocument();
    QGraphicsTextItem::setHtml(html);
}

void TLGraphicsTextItem::setPlainText(const QString& text)
{
    ensureRichDocument();
    QGraphicsTextItem::setPlainText(text);
}

void TLGraphicsTextItem::makeOwnActions()
{
    // Made on the first edit, not with the item: a canvas holds thousands of texts that are never
    // edited, and every action with a shortcut is an object and an entry in the shortcut map.
    if (pasteAction_)
        return;
    // Also while a name is edited, so that their shortcuts work there too.
    pasteAction_ = new TLGraphicTextPasteAction(this, this);
    plainPasteAction_ = new TLGraphicTextPlainPasteAction(this, this);
    clearFormatAction_ = new TLGraphicTextClearFormatAction(this, this);
    // Listed with the toolbar's actions so that keyPressEvent() finds their shortcuts and
    // updateActionStates() refreshes them.
    actions_ << pasteAction_ << plainPasteAction_ << clearFormatAction_;
}

// Toolbar actions can be destroyed while their entries are still in actions_, so null pointers are
// left out. The returned list is a copy, which callers can walk while actions_ changes.
QList<QZYVAction*> TLGraphicsTextItem::formattingActions() const
{
    QList<QZYVAction*> live;
    for (const QPointer<QZYVAction>& a : actions_)
        if (a)
            live.append(a);
    return live;
}

// Builds the toolbar for one edit; endEdit() discards it. The actions get the toolbar as parent
// and so go with it, leaving null entries in actions_ that are dropped later.
void TLGraphicsTextItem::buildToolbar()
{
    toolbar_ = new TLGraphicsToolbarProxy(owner_, QPointF(0, -20), true, false, nullptr);
    QZYVSetObjectName(toolbar_->toolBar(), QStringLiteral("TextFormattingToolbar"));
    // Cancels the zoom scale: at a scale of 2 the toolbar is drawn at 0.5 of its own size.
    toolbar_->setScale(1 / QZYVThemeSettings::instance()->defaultZoomScale());
    QObject* parent = toolbar_;
    auto add = [this](QZYVAction* action) {
        toolbar_->addAction(action);
        actions_.append(action);
    };
    // An action inside a popup group is registered one by one, because the group itself is not put
    // in actions_.
    auto addTo = [this](TLGraphicPopMoreAction* group, QZYVAction* action) {
        group->addAction(action);
        actions_.append(action);
    };
    add(new TLGraphicTextBoldAction(this, parent));
    add(new TLGraphicTextFontSizeChangeAction(this, true, parent));
    add(new TLGraphicTextFontSizeChangeAction(this, false, parent));
    toolbar_->addSeparator();

    auto* more = new TLGraphicPopMoreAction(QStringLiteral(":/images/font_select.svg"),
                                            tr("More Text Formatting Options"));
    addTo(more, new TLGraphicTextItalicAction(this, parent));
    addTo(more, new TLGraphicTextUnderlineAction(this, parent));
    more->addSeparator();
    addTo(more, new TLGraphicTextChooseFontAction(this, parent));
    addTo(more, new TLGraphicTextChooseColorAction(this, parent));
    more->addSeparator();
    addTo(more, new TLGraphicTextInsertListAction(this, QTextListFormat::ListDisc, parent));
    addTo(more, new TLGraphicTextInsertListAction(this, QTextListFormat::ListDecimal, parent));
    addTo(more, new TLGraphicTextInsertListAction(this, QTextListFormat::ListLowerAlpha, parent));
    toolbar_->addAction(more);

    auto* table = new TLGraphicPopMoreAction(QStringLiteral(":/images/insert_table.svg"),
                                             tr("Table Formatting Options"));
    addTo(table, new TLGraphicTextInsertTableAction(this, parent));
    table->addSeparator();
    addTo(table, new TLGraphicTextTableEditInsertAction(this, true, parent));
    addTo(table, new TLGraphicTextTableEditInsertAction(this, false, parent));
    table->addSeparator();
    addTo(table, new TLGraphicTextTableEditRemoveAction(this, true, parent));
    addTo(table, new TLGraphicTextTableEditRemoveAction(this, false, parent));
    toolbar_->addAction(table);

    toolbar_->addSeparator();
    add(new TLGraphicTextInsertLinkAction(this, parent));
    toolbar_->addSeparator();
    for (QAction* action : commentActions(parent)) {
        toolbar_->addAction(action);
        // Plain QActions are shown as well, but they have no updateState() to call and stay out of
        // the list.
        if (auto* zyv = qobject_cast<QZYVAction*>(action))
            actions_.append(zyv);
    }
}

// Returns an empty list when the owner, canvas, object, controller or handler is missing, so
// callers can loop over it without a check.
QList<QAction*> TLGraphicsTextItem::commentActions(QObject* parent) const
{
    TLCanvas* canvas = owner_ && owner_->delegate() ? owner_->delegate()->canvas() : nullptr;
    if (!canvas || !objectInfo_)
        return {};
    TLCanvasSceneController* controller = canvas->sceneController();
    if (!controller || !controller->actionHandler())
        return {};
    QList<QAction*> actions = controller->actionHandler()->commentActions(objectInfo_, parent);
    // Return types a new paragraph while the text is edited: no entry takes it.
    for (QAction* action : actions)
        action->setShortcut(QKeySequence());
    return actions;
}

// Falls back to the global theme, as an item can be without owner or delegate; callers use the
// result unchecked.
TLGUITheme* TLGraphicsTextItem::theme() const
{
    TLGUITheme* t = owner_ && owner_->delegate() ? owner_->delegate()->theme() : nullptr;
    return t ? t : TLGUITheme::instance();
}

// Starts from the document's own option, so settings not named here survive. A one-line text does
// not wrap, and its character formats cannot override the item's colour.
QTextOption TLGraphicsTextItem::textOption(const QTextDocument& doc) const
{
    QTextOption option = doc.defaultTextOption();
    if (!richText_) {
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(option.flags() | QTextOption::SuppressColors);
    }
    option.setTabStopDistance(tabWidth_);
    return option;
}

// Also takes a rich text back from editing to mere selecting, when endEdit() calls it.
void TLGraphicsTextItem::setDefaultTextOption()
{
    if (!documentInUse())
        return;
    if (richText_)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                | Qt::LinksAccessibleByKeyboard);
    else
        setTextInteractionFlags(Qt::NoTextInteraction);
    document()->setDefaultTextOption(textOption(*document()));
}

QFont TLGraphicsTextItem::themeFontFor(const TLGUITheme* theme, TLObjProps::ObjectType type, const QFont& current)
{
    QFont f = theme->canvasFont(type);
    // Just two weights come through: 500 gives Normal, 600 gives Bold. Family and size come from
    // the theme, the style marks from the current font.
    f.setWeight(current.weight() >= 501 ? QFont::Bold : QFont::Normal);
    f.setItalic(current.italic());
    f.setStrikeOut(current.strikeOut());
    f.setUnderline(current.underline());
    return f;
}

void TLGraphicsTextItem::updateDefaultFont()
{
    const QFont current = font();
    QFont f = themeFontFor(theme(), owner_ && owner_->objectInfo() ? owner_->objectInfo()->objectType() : TLObjProps::NoType,
                           current);
    // On the first call there is no tab width yet, so the rest runs even if the font is already
    // right.
    if (f == current && tabWidth_ > 0)
        return;
    if (richText_) {
        // The font grows and the item shrinks by the same factor, which keeps the visible size: at
        // a scale of 1.5 a 10 point font becomes 15 points in an item scaled by 1/1.5.
        const double scale = QZYVThemeSettings::instance()->defaultZoomScale();
        setScale(1 / scale);
        // Qt reports a point size of -1 for a font whose size was given in pixels; that one is
        // scaled in pixels.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * scale);
        else
            f.setPixelSize(int(f.pixelSize() * scale));
    } else if (size_.height() > 0) {
        // Once the owner has given a height, that height is the pixel size and overrides the
        // theme's, as in setSize().
        f.setPixelSize(int(size_.height()));
    }
    setFont(f);
    // Three blanks (one blank's advance needs no shaping).
    tabWidth_ = int(3 * QFontMetricsF(f).horizontalAdvance(QLatin1Char(' ')));
    // The tab width is part of the layout too, so the box is stale even if setFont() found the
    // font unchanged.
    if (richText_ && !richDocument_)
        richBoundsChanged();
    updateDefaultTextColor();
    // The whole text is set again because eliding depends on the font.
    setText(text_);
}

void TLGraphicsTextItem::updateDefaultTextColor()
{
    if (!objectInfo_)
        return;
    QColor text = theme()->penColour(*objectInfo_);
    const unsigned type = unsigned(objectInfo_->objectType());
    if (type == TLObjProps::Annotation || type == TLObjProps::SummaryAnnotation) {
        // Readable on the annotation's fill.
        const auto* annotation = qobject_cast<const TLCommentGraphicsItem*>(owner_);
        QColor background = annotation ? annotation->fillColour().toQColor() : QColor();
        TLAdjustTextAndBackgroundForCanvas(text, background);
    }
    setDefaultTextColor(text);
}

// text_ holds the whole text, before eliding. During an edit it is stored but not shown, so an
// update from outside does not overwrite what the user is typing.
void TLGraphicsTextItem::setText(const QString& text)
{
    text_ = text;
    preferred_ = QSizeF();
    if (editing)
        return;
    updateText(text);
}

// Takes one of three ways: into the rich document, into the HTML kept aside until there is one, or
// into the one-line text. The same HTML given again to a rich text without a document keeps its
// measured box.
void TLGraphicsTextItem::updateText(const QString& text)
{
    if (richText_) {
        if (richDocument_) {
            showRichText(text);
        } else if (text != pendingRich_) {
            pendingRich_ = text;
            richBoundsChanged();
        }
    } else if (documentInUse()) {
        setPlainText(elided(text));
    } else {
        // Elided when read: a name takes its text, font and width one after the other.
        unelided_ = text;
        shownStale_ = true;
        // The static text is built from the old string; paintLight() makes a new one.
        staticText_.reset();
        updateLightBounds();
    }
    Q_EMIT boundsChanged();
}

// Bounds the cost of shaping a very long text before its width is looked at. The result has
// kMaxShownChars characters with the ellipsis: for an even limit of 10, the middle case keeps 5,
// the ellipsis and 4.
QString TLGraphicsTextItem::cutForShowing(const QString& text) const
{
    if (text.size() <= kMaxShownChars)
        return text;
    const QChar ellipsis(0x2026);
    switch (elideMode_) {
    case Qt::ElideLeft:
        return ellipsis + text.right(kMaxShownChars - 1);
    case Qt::ElideMiddle:
        return text.left(kMaxShownChars / 2) + ellipsis + text.right(kMaxShownChars / 2 - 1);
    // Also taken for ElideNone, so an overlong text is cut at its end in that mode too.
    default:
        return text.left(kMaxShownChars - 1) + ellipsis;
    }
}

// Cuts by length first, then by width. A negative width means the owner has set none.
QString TLGraphicsTextItem::elided(const QString& given) const
{
    const QString text = cutForShowing(given);
    // Without a width from the owner nothing more is elided.
    if (size_.width() < 0)
        return text;
    const QFont f = font();
    // The cached advance answers for texts that fit, which spares them the dearer elidedText().
    if (textItemAdvance(f, text) <= size_.width())
        return text;
    return QFontMetricsF(f).elidedText(text, elideMode_, size_.width());
}

const QString& TLGraphicsTextItem::shownText() const
{
    // Filled on first read, so several changes in a row cost one eliding.
    if (shownStale_) {
        shown_ = elided(unelided_);
        shownStale_ = false;
    }
    return shown_;
}

void TLGraphicsTextItem::updateLightBounds()
{
    // The scene has to be told before the box changes, while the old one is still cached. The flag
    // stays set until the box is read again, so further changes in between need no second call.
    if (!lightBoundsStale_) {
        prepareGeometryChange();
        lightBoundsStale_ = true;
    }
    update();
}

QRectF TLGraphicsTextItem::lightBounds() const
{
    if (lightBoundsStale_) {
        // The box widens for a text that does not fit: with a width of 100, an advance of 50 needs
        // 58 and gives 100, while an advance of 95 needs 103 and gives 103.
        const double natural = textItemAdvance(font_, shownText()) + 2 * kTextDocumentMargin;
        lightBounds_ = QRectF(0, 0, textWidth_ >= 0 ? std::max(textWidth_, natural) : natural, boxHeightFor(font_));
        lightBoundsStale_ = false;
    }
    return lightBounds_;
}

QFont TLGraphicsTextItem::font() const
{
    return richDocument_ ? QGraphicsTextItem::font() : font_;
}

// With a rich document the base class holds the font and font_ stays as it is. For a one-line text
// the elided string is not renewed here: a caller has to follow with setText(), as
// updateDefaultFont() and setSize() do.
void TLGraphicsTextItem::setFont(const QFont& font)
{
    if (documentInUse())
        QGraphicsTextItem::setFont(font);
    if (richDocument_ || font == font_)
        return;
    font_ = font;
    if (richText_) {
        richBoundsChanged();
        return;
    }
    // Both were made with the old font: the preferred size and the laid out static text.
    preferred_ = QSizeF();
    staticText_.reset();
    updateLightBounds();
}

QColor TLGraphicsTextItem::defaultTextColor() const
{
    return richDocument_ ? QGraphicsTextItem::defaultTextColor() : colour_;
}

void TLGraphicsTextItem::setDefaultTextColor(const QColor& colour)
{
    if (documentInUse())
        QGraphicsTextItem::setDefaultTextColor(colour);
    if (richDocument_ || colour == colour_)
        return;
    colour_ = colour;
    // A repaint is enough: paintLight() sets the pen each time, so the cached static text holds no
    // colour.
    update();
}

double TLGraphicsTextItem::textWidth() const
{
    return richDocument_ ? QGraphicsTextItem::textWidth() : textWidth_;
}

// Takes the same split as setFont(). A new width makes a rich text wrap differently, so its box
// goes stale; the unchanged width keeps it.
void TLGraphicsTextItem::setTextWidth(double width)
{
    if (documentInUse())
        QGraphicsTextItem::setTextWidth(width);
    if (richDocument_)
        return;
    if (richText_) {
        if (width != textWidth_) {
            textWidth_ = width;
            richBoundsChanged();
        }
        return;
    }
    textWidth_ = width;
    updateLightBounds();
}

// For a one-line text outside its document this is the text as shown, possibly elided; text_ has
// the whole one.
QString TLGraphicsTextItem::toPlainText() const
{
    ensureRichDocument();
    return documentInUse() ? QGraphicsTextItem::toPlainText() : shownText();
}

QRectF TLGraphicsTextItem::boundingRect() const
{
    if (richText_ && !richDocument_)
        return richBounds();
    return documentInUse() ? QGraphicsTextItem::boundingRect() : lightBounds();
}

// Without a document the whole box counts as the shape, so hit tests do not have to create one.
QPainterPath TLGraphicsTextItem::shape() const
{
    if (documentInUse())
        return QGraphicsTextItem::shape();
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

bool TLGraphicsTextItem::contains(const QPointF& point) const
{
    return documentInUse() ? QGraphicsTextItem::contains(point) : boundingRect().contains(point);
}

// Brings the document up to the values kept outside it. startEdit() calls it with editing already
// set, so that setDefaultTextOption() finds the document in use.
void TLGraphicsTextItem::fillDocument()
{
    QGraphicsTextItem::setFont(font_);
    QGraphicsTextItem::setDefaultTextColor(colour_);
    QGraphicsTextItem::setTextWidth(textWidth_);
    setDefaultTextOption();
    setPlainText(shownText());
}

// Empties the document after an edit, so the text is not held twice, and goes back to the cached
// static text.
void TLGraphicsTextItem::releaseDocument()
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    setPlainText(QString());
    staticText_.reset();
    updateLightBounds();
}

void TLGraphicsTextItem::updateElideMode(Qt::TextElideMode mode)
{
    if (mode == elideMode_)
        return;
    elideMode_ = mode;
    // A rich text is not elided. One being edited is skipped, as endEdit() sets its text again and
    // picks up the new mode there.
    if (!richText_ && !editing)
        updateText(text_);
}

// A null argument keeps the last object. Otherwise the object is stored first, as the colour is
// read from it, and alignment comes last, because a new text brings new blocks without it.
void TLGraphicsTextItem::updateProperties(TLObjProps* props)
{
    if (!props)
        return;
    objectInfo_ = props;
    renameCommitter_->setObjectInfo(props);
    updateDefaultTextColor();
    setText(descriptionMode_ ? props->description() : props->title());
    fixAlignment();
}

void TLGraphicsTextItem::fixAlignment()
{
    // Left is how a document lays out by itself. Without a document paintLight() does the
    // aligning.
    if (!documentInUse() || (alignment_ & Qt::AlignLeft))
        return;
    // A refresh of an unchanged text finds it aligned already.
    bool aligned = true;
    for (QTextBlock b = document()->begin(); aligned && b.isValid(); b = b.next())
        aligned = b.blockFormat().hasProperty(QTextFormat::BlockAlignment)
                  && b.blockFormat().intProperty(QTextFormat::BlockAlignment) == int(alignment_);
    // Merging the format anyway would count as a change of the document and send boundsChanged()
    // for nothing.
    if (aligned)
        return;
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment_);
    cursor.mergeBlockFormat(format);
    // Without this the item would be left with its whole text selected.
    cursor.clearSelection();
    setTextCursor(cursor);
}

// For documents that are not the item's own yet: it uses a cursor of its own and leaves the item's
// alone. It has to follow setHtml(), which replaces the blocks.
void TLGraphicsTextItem::applyAlignment(QTextDocument* doc) const
{
    if (alignment_ & Qt::AlignLeft)
        return;
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment_);
    cursor.mergeBlockFormat(format);
}

// Box of a rich text that has no document. Until measure() is called it is estimated; afterwards
// it comes from a real layout in one document shared by all such texts.
QRectF TLGraphicsTextItem::richBounds() const
{
    if (richBoundsStale_ && !measured_) {
        richBounds_ = estimatedRichBounds(pendingRich_, font_, textWidth_);
        richBoundsStale_ = false;
    }
    if (richBoundsStale_) {
        // One document lays out every rich text that has none of its own yet, as the text's document
        // would: the same font, width, options, text, links and alignment.
        static QPointer<TLCanvasTextDocument> measuring;
        // What the measuring document was last set up with: the texts of one workspace mostly share
        // them, and then the document only takes the next text.
        static QFont measuringFont;
        static double measuringWidth = -1;
        static int measuringTabWidth = -1;
        if (!measuring) {
            measuring = new TLCanvasTextDocument(QCoreApplication::instance());
            // Nobody undoes anything here, so the texts passing through leave no undo history.
            measuring->setUndoRedoEnabled(false);
            // No real tab width is -1, so a newly made document is sure to be set up below.
            measuringTabWidth = -1;
        }
        // Equal fonts can still differ in which attributes were set explicitly. QFont's comparison
        // ignores that, yet it matters when the font is merged with the formats in the text, so
        // the masks are compared as well.
        if (measuringTabWidth != tabWidth_ || measuringWidth != textWidth_ || measuringFont != font_
            || measuringFont.resolveMask() != font_.resolveMask()) {
            // Emptied first: a font, width or option given to the last text would lay it out again.
            measuring->clear();
            measuring->setDefaultFont(font_);
            measuring->setTextWidth(textWidth_);
            measuring->setDefaultTextOption(textOption(*measuring));
            measuringFont = font_;
            measuringWidth = textWidth_;
            measuringTabWidth = tabWidth_;
        }
        // Taking a text empties the document of the last one first.
        measuring->setHtml(TLCanvasTextDocument::shownText(pendingRich_));
        enableWebUrls(measuring);
        applyAlignment(measuring);
        richBounds_ = QRectF(QPointF(0, 0), measuring->size());
        richBoundsStale_ = false;
    }
    return richBounds_;
}

// Repeats the plain style and the scaling of updateDefaultFont(); a change to one belongs in the
// other too, or the two fonts drift apart.
QFont TLGraphicsTextItem::richTextFont(const TLGUITheme* theme, unsigned objectType)
{
    // As updateDefaultFont() makes it for a text that has none yet.
    QFont f = theme->canvasFont(TLObjProps::ObjectType(objectType));
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setStrikeOut(false);
    f.setUnderline(false);
    const double scale = richTextScale();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * scale);
    else
        f.setPixelSize(int(f.pixelSize() * scale));
    return f;
}

double TLGraphicsTextItem::richTextScale()
{
    return QZYVThemeSettings::instance()->defaultZoomScale();
}

// Guesses the box without any layout: it walks the HTML, counts the characters of each line, lets
// some tags end a line, and turns the counts into a size with the font's average character width
// and line spacing.
QRectF TLGraphicsTextItem::estimatedRichBounds(const QString& html, const QFont& font, double textWidth)
{
    const QString text = TLCanvasTextDocument::shownText(html);
    const QFontMetricsF metrics(font);
    const double charWidth = std::max(1.0, metrics.averageCharWidth());
    // With a width of 108 the margins leave 100. Narrower than a character is raised to one, which
    // keeps the division below positive; a negative width gives -1 and means no wrapping.
    const double wrapAt = textWidth >= 0 ? std::max(charWidth, textWidth - 2 * kTextDocumentMargin) : -1;
    qsizetype longest = 0;
    qsizetype line = 0;
    qsizetype lines = 0;
    bool blank = false;
    // Closes the current line. An empty one counts just for a line break, so two one-word
    // paragraphs give two lines although their four tags each call this.
    const auto endLine = [&](bool always) {
        if (line == 0 && !always)
            return;
        longest = std::max(longest, line);
        // For example 50 characters 5 wide, wrapped at 100, take 250 / 100, so 3 lines.
        lines += wrapAt > 0 ? std::max<qsizetype>(1, qsizetype(std::ceil(double(line) * charWidth / wrapAt))) : 1;
        line = 0;
        blank = false;
    };
    const auto isBlock = [](QStringView name) {
        static const char* const blocks[] = {"p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "pre",
                                              "ul", "ol", "table", "blockquote"};
        return std::any_of(std::begin(blocks), std::end(blocks),
                           [&](const char* block) { return name.compare(QLatin1String(block), Qt::CaseInsensitive) == 0; });
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            // A bracket that is never closed ends the walk; what was counted before it still makes
            // a line.
            const qsizetype end = text.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                break;
            QStringView tag = QStringView(text).mid(i + 1, end - i - 1).trimmed();
            const bool closing = tag.startsWith(QLatin1Char('/'));
            if (closing)
                tag = tag.mid(1);
            // The name ends at the first character that is no letter or digit, which leaves the
            // attributes out.
            qsizetype n = 0;
            while (n < tag.size() && tag.at(n).isLetterOrNumber())
                ++n;
            const QStringView name = tag.left(n);
            i = end;
            // What the head holds is never shown.
            if (!closing) {
                for (const char* hidden : {"head", "style", "title", "script"}) {
                    if (name.compare(QLatin1String(hidden), Qt::CaseInsensitive) != 0)
                        continue;
                    const qsizetype close = text.indexOf(QLatin1String("</") + QLatin1String(hidden), end, Qt::CaseInsensitive);
                    i = close < 0 ? text.size() : close;
                    break;
                }
            }
            if (name.compare(QLatin1String("br"), Qt::CaseInsensitive) == 0)
                endLine(true);
            else if (isBlock(name))
                endLine(false);
            continue;
        }
        // A run of blanks counts as one character and is added with the next visible one, so "a
        // b" is 3 long. Blanks at the start or end of a line add nothing.
        if (c.isSpace()) {
            blank = line > 0;
            continue;
        }
        line += blank ? 2 : 1;
        blank = false;
    }
    // Counts a last line that no tag has closed.
    endLine(false);
    const double width = wrapAt > 0 ? textWidth : double(longest) * charWidth + 2 * kTextDocumentMargin;
    // An empty text is still one line high.
    const double height = double(std::max<qsizetype>(1, lines)) * metrics.lineSpacing() + 2 * kTextDocumentMargin;
    return QRectF(0, 0, width, height);
}

// The counterpart of updateLightBounds() for rich texts, with the same order: the scene is told
// while the old box is still cached.
void TLGraphicsTextItem::richBoundsChanged()
{
    if (!richBoundsStale_) {
        prepareGeometryChange();
        richBoundsStale_ = true;
    }
    update();
}

// Marks each address found by webUrlPattern() as a link to itself; a link whose visible text is an
// address therefore gets that address as its target. Merging formats leaves the characters in
// place, so the search can go on from the last match.
void TLGraphicsTextItem::enableWebUrls(QTextDocument* doc) const
{
    // An address that ends the text is linked too; the walk stops after it.
    for (QTextCursor cursor = doc->find(webUrlPattern()); !cursor.isNull();
         cursor = cursor.atEnd() ? QTextCursor() : doc->find(webUrlPattern(), cursor)) {
        QTextCharFormat format;
        format.setForeground(QBrush(QGuiApplication::palette().color(QPalette::Current, QPalette::Link)));
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setAnchor(true);
        format.setAnchorHref(cursor.selectedText());
        cursor.mergeCharFormat(format);
    }
}

void TLGraphicsTextItem::setSize(const QSizeF& size)
{
    if (qFuzzyCompare(size.width(), size_.width()) && qFuzzyCompare(size.height(), size_.height()))
        return;
    // Stored before the calls below, since eliding reads the width from here.
    size_ = size;
    if (!richText_ && size.height() > 0) {
        QFont f = font();
        // The fraction is dropped: a height of 14.9 gives a font of 14 pixels.
        f.setPixelSize(int(size.height()));
        setFont(f);
    }
    setTextWidth(size.width());
    // Comes last, so that the whole text is elided again with the new font and width.
    setText(text_);
}

QSizeF TLGraphicsTextItem::preferredSize() const
{
    // An invalid size: a rich text states no wish of its own.
    if (richText_)
        return QSizeF(-1, -1);
    // Measured once for each text and font: every fitting and layout of the node asks again.
    if (!preferred_.isValid())
        preferred_ = preferredSizeFor(font(), text_);
    return preferred_;
}

// Size a one-line text would like, with 10 added to its width and 5 to its height: a text of 60 by
// 14 gives 70 by 19.
QSizeF TLGraphicsTextItem::preferredSizeFor(const QFont& font, const QString& text)
{
    // Kept for the texts measured before: a step that inserts hundreds of nodes measures their few
    // names over and over, and shaping is the dear part.
    static QHash<std::pair<QFont, QString>, QSizeF> sizes;
    // Longer texts are measured by their beginning. This bounds the cost, and texts with the same
    // beginning share one entry.
    const QString measured = text.size() > kPreferredSizeChars ? text.left(kPreferredSizeChars) : text;
    const std::pair<QFont, QString> key(font, measured);
    if (const auto found = sizes.constFind(key); found != sizes.cend())
        return *found;
    if (sizes.size() > 100000)
        sizes.clear();
    const QSizeF s = QFontMetricsF(font).boundingRect(measured).size();
    const QSizeF preferred(s.width() + 10, s.height() + 5);
    sizes.insert(key, preferred);
    return preferred;
}

// Depends on the font alone, so an empty text is as high as any other: an ascent of 11.2 and a
// descent of 3.1 are rounded up to 15, and the margins make it 23.
double TLGraphicsTextItem::boxHeightFor(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return std::ceil(metrics.ascent() + metrics.descent()) + 2 * kTextDocumentMargin;
}

// Opens the editor; a second call during an edit does nothing. Each startChanges() sent to the
// delegate here is matched by the applyChanges() in endEdit().
void TLGraphicsTextItem::startEdit(bool selectAll, TLSuperDocOperation* existingOperation)
{
    if (editing)
        return;
    ensureRichDocument();
    // What the edit leaves is handed back whatever it is.
    shownRichValid_ = false;
    makeOwnActions();
    // A one-line text now changes from its cached box to the document's, so the scene is told
    // while the old one is still in force.
    if (!richText_)
        prepareGeometryChange();
    editing = true;
    if (!richText_)
        fillDocument();
    if (owner_)
        owner_->setZValue(20);
    renameCommitter_->setExistingOperation(existingOperation);
    TLCanvas* canvas = owner_ && owner_->delegate() ? owner_->delegate()->canvas() : nullptr;
    // At 49 or below the canvas zooms to the object at 100 before the text is edited.
    if (canvas && objectInfo_ && canvas->currentZoomLevel() <= 49)
        canvas->zoomToObject(objectInfo_->objectID(), 100);
    if (richText_) {
        if (!toolbar_)
            buildToolbar();
        if (scene() && toolbar_->scene() != scene())
            scene()->addItem(toolbar_);
        toolbar_->show();
        toolbar_->updatePos();
    }
    // A title is shown from title() but edited as name(), so the document gets the name here,
    // whole and not elided. A description is edited as it stands.
    if (!descriptionMode_ && objectInfo_) {
        if (richText_) {
            setHtml(objectInfo_->name());
            enableWebUrls(document());
        } else {
            setPlainText(objectInfo_->name());
        }
        Q_EMIT boundsChanged();
    }
    setZValue(20);
    // These flags make the item focusable, so they come before setFocus(), which has no effect on
    // an item that is not.
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFocus(Qt::OtherFocusReason);
    setCursor(Qt::IBeamCursor);
    // Before the cursor is placed: it sets a cursor of its own and would drop the selection made
    // below.
    fixAlignment();
    QTextCursor cursor = textCursor();
    // A one-line text is selected whole, so that typing replaces it; a rich text is continued at
    // its end unless the caller asks otherwise.
    if (selectAll || !richText_)
        cursor.select(QTextCursor::Document);
    else
        cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    updateActionStates();
    if (owner_ && owner_->delegate())
        owner_->delegate()->startChanges();
}

// Closes the editor and commits what was typed; there is no way through here that discards it. A
// call without an edit returns at once.
void TLGraphicsTextItem::endEdit()
{
    if (!editing)
        return;
    if (!richText_)
        prepareGeometryChange();
    // Cleared early, because the steps below can take the focus away, and focusOutEvent() would
    // otherwise call this function again.
    editing = false;
    if (owner_ && owner_->delegate())
        owner_->delegate()->applyChanges();
    setZValue(0);
    if (owner_)
        owner_->setZValue(0);
    setDefaultTextOption();
    unsetCursor();
    QString newText;
    if (richText_) {
        newText = QZYVStripLinkColorFromHtml(toHtml(), false);
    } else {
        // Asks the base class directly: with editing cleared, the item's own toPlainText() would
        // return the text shown before the edit.
        newText = textItemOneLine(QGraphicsTextItem::toPlainText());
        // An emptied name is never committed: the object's own text stays.
        if (newText.trimmed().isEmpty() && objectInfo_) {
            // Reloads text_ from the object, and that is what gets committed instead. A name of
            // blanks alone is treated the same way.
            updateProperties(objectInfo_);
            newText = text_;
        }
    }
    // Before setText(), so that the new text goes to the cached one-line form.
    if (!richText_)
        releaseDocument();
    setText(newText);
    fixAlignment();
    if (toolbar_) {
        toolbar_->hide();
        if (toolbar_->scene())
            toolbar_->scene()->removeItem(toolbar_);
        // Not deleted at once, as an edit can end in the middle of an event. The pointer is
        // cleared so that the next edit builds a new toolbar.
        toolbar_->deleteLater();
        toolbar_ = nullptr;
    }
    // text_ and not the shown text, which may be elided.
    renameCommitter_->commitTextChange(text_);
    // Focus returns to the owner except for annotations, which are left without it.
    const unsigned type = objectInfo_ ? unsigned(objectInfo_->objectType()) : 0u;
    if (owner_ && !(type == TLObjProps::Annotation || type == TLObjProps::SummaryAnnotation))
        owner_->setFocus(Qt::OtherFocusReason);
}

bool TLGraphicsTextItem::sceneEvent(QEvent* event)
{
    // The text item's own event handlers expect its document's editing machinery; a one-line text makes it
    // when the first event of the user reaches it (hovering, a click), not when it is shown. The scene tells
    // every item when its window is activated: that needs no document.
    const QEvent::Type type = event->type();
    if (!documentInUse() && type != QEvent::WindowActivate && type != QEvent::WindowDeactivate)
        (void)document();
    // An editor with nothing of its own to undo or redo leaves the key to the canvas: the undo key right
    // after an insertion that opened the name for editing undoes the insertion.
    if (type == QEvent::ShortcutOverride && editing) {
        auto* key = static_cast<QKeyEvent*>(event);
        QTextDocument* text = QGraphicsTextItem::document();
        const bool undo = key->matches(QKeySequence::Undo) && !(text && text->isUndoAvailable());
        const bool redo = key->matches(QKeySequence::Redo) && !(text && text->isRedoAvailable());
        if (undo || redo) {
            // Ends the edit before the canvas acts, so what was typed is committed first. Leaving
            // the override unaccepted lets Qt go on to the canvas's own shortcut.
            endEdit();
            key->ignore();
            return false;
        }
    }
    return QGraphicsTextItem::sceneEvent(event);
}

// Return ends a one-line edit; in a rich text it needs Shift, Ctrl or Alt, and alone it starts a
// new paragraph. Other keys are tried on the formatting shortcuts before they reach the editor.
void TLGraphicsTextItem::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!richText_ || (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            endEdit();
            return;
        }
    } else if (key == Qt::Key_Escape) {
        // Escape ends the edit as Return does: the typed text is kept, not dropped.
        event->accept();
        endEdit();
        return;
    } else if (editing && !actions_.isEmpty()) {
        // Brings the actions in line with the cursor first, since trigger() does nothing on a
        // disabled one.
        updateActionStates();
        for (QZYVAction* action : formattingActions())
            for (const QKeySequence& shortcut : action->shortcuts())
                if (isKeyEventEquiv(shortcut, event)) {
                    action->trigger();
                    event->accept();
                    updateActionStates();
                    return;
                }
    }
    const int position = textCursor().position();
    const QTextCharFormat format = textCursor().blockCharFormat();
    QGraphicsTextItem::keyPressEvent(event);
    // If the paragraph key left the cursor where it was, the event is handed to the editor a
    // second time.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && textCursor().position() == position)
        QGraphicsTextItem::keyPressEvent(event);
    // The character format of the block can change with the cursor or the text, and the toolbar
    // buttons have to follow.
    if (textCursor().blockCharFormat() != format)
        updateActionStates();
    // The document of a one-line text is not connected to boundsChanged(), so typing has to report
    // it here.
    Q_EMIT boundsChanged();
}

void TLGraphicsTextItem::focusOutEvent(QFocusEvent* event)
{
    QGraphicsTextItem::focusOutEvent(event);
    // A one-line edit ends when the focus leaves, except to a popup such as a menu. A rich text
    // stays in edit, so its toolbar can be used.
    if (!richText_ && editing && event->reason() != Qt::PopupFocusReason && event->type() == QEvent::FocusOut)
        endEdit();
}

void TLGraphicsTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mousePressEvent(event);
    // After the base class has moved the cursor, so that the states fit the new position.
    updateActionStates();
    // An annotation that is not edited lets presses outside its links reach the annotation below.
    if (richText_ && !editing && document()->documentLayout()->anchorAt(event->pos()).isEmpty())
        event->ignore();
}

void TLGraphicsTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseReleaseEvent(event);
    updateActionStates();
}

// Offered just for a rich text that is being edited; otherwise the event is passed on.
void TLGraphicsTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!(richText_ && editing)) {
        event->ignore();
        return;
    }
    makeOwnActions();
    updateActionStates();
    const QPoint at = event->scenePos().toPoint();
    // The menu lives for this call, and the actions made with it as parent go with it. The paste
    // and clear format actions belong to the item: QMenu does not take over actions added to it,
    // so they survive.
    std::unique_ptr<QMenu> menu(QZYVTextEdit::contextMenuForQGraphicsTextItem(this, at));
    QZYVSetObjectName(menu.get(), QStringLiteral("TextItemMenu"));
    modifyMenuEditActions(menu.get());
    QObject* parent = menu.get();
    menu->addAction(new TLGraphicTextSelectAllAction(this, parent));
    menu->addSeparator();
    menu->addAction(clearFormatAction_);
    menu->addSeparator();
    for (QAction* action : commentActions(parent))
        menu->addAction(action);
    menu->addSeparator();
    menu->addAction(new TLGraphicTextBoldAction(this, parent));
    menu->addAction(new TLGraphicTextItalicAction(this, parent));
    menu->addAction(new TLGraphicTextUnderlineAction(this, parent));
    menu->addSeparator();
    menu->addAction(new TLGraphicTextChooseColorAction(this, parent));
    menu->addAction(new TLGraphicTextChooseFontAction(this, parent));
    menu->addSeparator();
    menu->addAction(new TLGraphicTextInsertLinkAction(this, parent));
    QMenu* lists = menu->addMenu(tr("Insert List"));
    for (const QTextListFormat::Style style :
         {QTextListFormat::ListDisc, QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha})
        lists->addAction(new TLGraphicTextInsertListAction(this, style, parent));
    auto* insertTable = new TLGraphicTextInsertTableAction(this, parent);
    // When no table can be inserted, the entries for changing one are offered instead; the unused
    // action goes with the menu.
    if (insertTable->isEnabled()) {
        menu->addAction(insertTable);
    } else {
        menu->addSeparator();
        QMenu* edit = menu->addMenu(tr("Edit Table"));
        edit->addAction(new TLGraphicTextTableEditInsertAction(this, true, parent));
        edit->addAction(new TLGraphicTextTableEditInsertAction(this, false, parent));
        edit->addSeparator();
        edit->addAction(new TLGraphicTextTableEditRemoveAction(this, true, parent));
        edit->addAction(new TLGraphicTextTableEditRemoveAction(this, false, parent));
    }
    event->accept();
    QAction* chosen = nullptr;
    if (!ui::core::SettingsManager::instance()->testMode()) {
        chosen = menu->exec(event->screenPos());
    } else if (textItemMenuHook()) {
        // exec() triggers the chosen action by itself. The hook merely returns it, so it is
        // triggered here. Without a hook, test mode shows and does nothing.
        chosen = textItemMenuHook()(*menu);
        if (chosen)
            chosen->trigger();
    }
    if (chosen) {
        // The menu or the action may have taken the focus from the text.
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        Q_EMIT boundsChanged();
    }
}

// Swaps the standard paste entry for the item's own two, which makeOwnActions() must have created
// before, and drops "select all", for which the caller adds its own. The loop walks a copy of the
// list, so entries can be removed on the way.
void TLGraphicsTextItem::modifyMenuEditActions(QMenu* menu)
{
    QAction* lastPaste = nullptr;
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("select-all"))
            menu->removeAction(a);
        else if (name == QLatin1String("edit-cut"))
            a->setShortcuts(QKeySequence::Cut);
        else if (name == QLatin1String("edit-copy"))
            a->setShortcuts(QKeySequence::Copy);
        else if (name == QLatin1String("edit-paste"))
            lastPaste = a;
    }
    if (lastPaste) {
        // Both go in front of the old entry, which keeps its place in the menu and the order
        // paste, then plain paste.
        menu->insertAction(lastPaste, pasteAction_);
        menu->insertAction(lastPaste, plainPasteAction_);
        menu->removeAction(lastPaste);
    } else {
        menu->addAction(pasteAction_);
        menu->addAction(plainPasteAction_);
    }
}

double TLGraphicsTextItem::scaleOf(const QTransform& world)
{
    // The root of the determinant is the mean scale and ignores rotation: a quarter turn at double
    // size has m11 and m22 of 0, yet gives 2. The absolute value covers mirrored views.
    return std::sqrt(std::abs(world.m11() * world.m22() - world.m12() * world.m21()));
}

// May build the rich document on the first paint at a readable size, which can replace an
// estimated box and make the owner lay out again. A text being edited is drawn at every zoom.
void TLGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Below a third of its size text cannot be read; laying it out would cost every frame for nothing.
    drewLastPaint_ = editing || isLegibleAt(painter->worldTransform());
    if (!drewLastPaint_)
        return;
    ensureRichDocument();
    if (!documentInUse()) {
        paintLight(painter);
        return;
    }
    // The base class frames a text whose state says it has the focus. The copy ties that to
    // editing instead of the real focus.
    QStyleOptionGraphicsItem copy(*option);
    if (editing)
        copy.state |= QStyle::State_HasFocus;
    else
        copy.state &= ~QStyle::State_HasFocus;
    QGraphicsTextItem::paint(painter, &copy, widget);
}

// Draws a one-line text without its document, at the place the document would put it.
void TLGraphicsTextItem::paintLight(QPainter* painter)
{
    if (shownText().isEmpty())
        return;
    if (!staticText_) {
        staticText_ = std::make_unique<QStaticText>(shownText());
        // Left to itself QStaticText would guess the format, and a name that looks like HTML would
        // be shown as such.
        staticText_->setTextFormat(Qt::PlainText);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(tabWidth_);
        staticText_->setTextOption(option);
        staticText_->prepare(QTransform(), font_);
    }
    // Aligned within the width the document would give its text.
    const double available = (textWidth_ >= 0 ? textWidth_ : lightBounds().width()) - 2 * kTextDocumentMargin;
    // With a width of 100 there are 92 available; a text 52 wide leaves 40, so it starts at 4 when
    // left, 24 when centred and 44 when right aligned.
    const double spare = available - staticText_->size().width();
    double x = kTextDocumentMargin;
    if (alignment_ & Qt::AlignHCenter)
        x += spare / 2;
    else if (alignment_ & Qt::AlignRight)
        x += spare;
    painter->save();
    painter->setFont(font_);
    // Until a colour has been set the palette's text colour stands in.
    painter->setPen(colour_.isValid() ? colour_ : QGuiApplication::palette().color(QPalette::Text));
    painter->drawStaticText(QPointF(x, kTextDocumentMargin), *staticText_);
    painter->restore();
}

// Applies the font to the selection, or to what is typed next if there is none.
void TLGraphicsTextItem::setCurrentFont(const QFont& font)
{
    QTextCursor cursor = textCursor();
    QTextCharFormat format = cursor.charFormat();
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    cursor.mergeCharFormat(format);
    // textCursor() returns a copy. Without a selection the new format lives in that copy alone, so
    // it has to be handed back to the item.
    if (!cursor.hasSelection())
        setTextCursor(cursor);
    setFocus(Qt::OtherFocusReason);
    Q_EMIT boundsChanged();
}

void TLGraphicsTextItem::updateActionStates()
{
    // Removes the actions that are gone, so that the loop below can use each pointer unchecked.
    actions_.removeIf([](const QPointer<QZYVAction>& a) { return a.isNull(); });
    for (const QPointer<QZYVAction>& a : std::as_const(actions_))
        a->updateState();
}

// Runs on each boundsChanged() of a rich text and moves the toolbar with the box.
void TLGraphicsTextItem::resize()
{
    if (toolbar_)
        toolbar_->updatePos();
}

#include "moc_tlgraphicstextitem.cpp"
