/*
 * Switches the font style at the text cursor between italic and normal, then sets the check mark
 * from what the cursor reports.
 */
#include "canvas/tlgraphictextitalicaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCharFormat>
#include <QTextCursor>

TLGraphicTextItalicAction::TLGraphicTextItalicAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/italic.svg"), tr("Italic"), QStringLiteral("bold"), parent),
      item_(item)
{
    setShortcut(QKeySequence::Italic);
    updateState();
}

void TLGraphicTextItalicAction::onToggled(bool checked)
{
    QFont font = item_->textCursor().charFormat().font();
    font.setStyle(checked ? QFont::StyleItalic : QFont::StyleNormal);
    item_->setCurrentFont(font);
    updateState();
}

void TLGraphicTextItalicAction::updateState()
{
    // Comparing with StyleNormal makes oblique text show as italic too; switching it off then
    // gives StyleNormal, while switching on always gives StyleItalic.
    setCheckedSilently(item_->textCursor().charFormat().font().style() != QFont::StyleNormal);
}

#include "moc_tlgraphictextitalicaction.cpp"
