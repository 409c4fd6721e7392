/*
 * Sets or clears the underline in the font at the text cursor, keeping the font's other
 * properties, and then takes the check mark from the cursor again.
 */
#include "canvas/tlgraphictextunderlineaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCharFormat>
#include <QTextCursor>

TLGraphicTextUnderlineAction::TLGraphicTextUnderlineAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/underline.svg"), tr("Underline"), QStringLiteral("bold"),
                                parent),
      item_(item)
{
    setShortcut(QKeySequence::Underline);
    // Reads the item's cursor during construction, so the item must already be usable when the
    // action is created.
    updateState();
}

void TLGraphicTextUnderlineAction::onToggled(bool checked)
{
    QFont font = item_->textCursor().charFormat().font();
    font.setUnderline(checked);
    item_->setCurrentFont(font);
    updateState();
}

void TLGraphicTextUnderlineAction::updateState()
{
    setCheckedSilently(item_->textCursor().charFormat().font().underline());
}

#include "moc_tlgraphictextunderlineaction.cpp"
