/*
 * Rewrites the weight in the font at the text cursor when toggled, then reads the check mark back
 * from the cursor, so the button follows the text and not the click.
 */
#include "canvas/tlgraphictextboldaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCharFormat>
#include <QTextCursor>

TLGraphicTextBoldAction::TLGraphicTextBoldAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/bold.svg"), tr("Bold"), QStringLiteral("bold"), parent),
      item_(item)
{
    setShortcut(QKeySequence::Bold);
    updateState();
}

void TLGraphicTextBoldAction::onToggled(bool checked)
{
    QFont font = item_->textCursor().charFormat().font();
    font.setWeight(checked ? QFont::Bold : QFont::Normal);
    item_->setCurrentFont(font);
    updateState();
}

void TLGraphicTextBoldAction::updateState()
{
    // On Qt 6's weight scale DemiBold (600) counts as bold here and Medium (500) does not.
    setCheckedSilently(item_->textCursor().charFormat().font().weight() > 500);
}

#include "moc_tlgraphictextboldaction.cpp"
