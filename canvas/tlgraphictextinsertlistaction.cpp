/*
 * Applies one list style, fixed at construction, to the paragraphs at the text cursor. Two lookup
 * functions supply the icon and label for a style, and the constructor treats an empty label as a
 * style that is not offered.
 */
#include "canvas/tlgraphictextinsertlistaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QTextCursor>
#include <QTextList>

namespace {

// A style added here needs a case in textListText too, or its action stays hidden.
QString textListIcon(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return QStringLiteral(":/images/bullet.svg");
    case QTextListFormat::ListDecimal:
        return QStringLiteral(":/images/insert_number_list.svg");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral(":/images/insert_letter_list.svg");
    default:
        return QString();
    }
}

// Free functions have no tr() of their own; calling it through the class puts the labels in that
// class's translation context.
QString textListText(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return TLGraphicTextInsertListAction::tr("Bullets");
    case QTextListFormat::ListDecimal:
        return TLGraphicTextInsertListAction::tr("Numbered");
    case QTextListFormat::ListLowerAlpha:
        return TLGraphicTextInsertListAction::tr("Lettered");
    default:
        return QString();
    }
}

} // namespace

TLGraphicTextInsertListAction::TLGraphicTextInsertListAction(TLGraphicsTextItem* item, QTextListFormat::Style style,
                                                             QObject* parent)
    : QZYVAbstractTriggeredAction(textListIcon(style), textListText(style), QStringLiteral("insertlist"), parent),
      item_(item),
      style_(style)
{
    // Only the three list styles of the toolbar are offered.
    if (textListText(style).isEmpty())
        setVisible(false);
}

void TLGraphicTextInsertListAction::onTriggered()
{
    QTextCursor cursor = item_->textCursor();
    // An existing list is restyled as a whole, not only the cursor's paragraph. Changing a copy of
    // its format keeps the other settings, such as the indent. Choosing the style the list already
    // has does not remove the list.
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        format.setStyle(style_);
        list->setFormat(format);
    } else {
        cursor.createList(style_);
    }
    item_->setFocus(Qt::OtherFocusReason);
}

#include "moc_tlgraphictextinsertlistaction.cpp"
