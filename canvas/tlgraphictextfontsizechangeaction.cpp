/*
 * Moves the point size at the cursor to a neighbouring whole number, with one class serving both
 * directions through a flag fixed at construction.
 */
#include "canvas/tlgraphictextfontsizechangeaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <cmath>

TLGraphicTextFontSizeChangeAction::TLGraphicTextFontSizeChangeAction(TLGraphicsTextItem* item, bool increase,
                                                                     QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(increase ? ":/images/font_up.svg" : ":/images/font_down.svg"),
                                  increase ? tr("Increase Font Size") : tr("Decrease Font Size"),
                                  QStringLiteral("choosefont"), parent),
      item_(item),
      increase_(increase)
{
}

void TLGraphicTextFontSizeChangeAction::onTriggered()
{
    QTextCharFormat format = item_->textCursor().charFormat();
    QFont font = format.font();
    const double before = font.pointSizeF();
    // Truncation lands on whole sizes: 10.5 goes up to 11 (from 11.5) and down to 9 (from 9.5). At
    // the ends, 499 up gives 500 and 1.5 down gives 0; the check below refuses both and the text
    // stays as it was.
    const double after = std::trunc(before + (increase_ ? 1 : -1));
    // A font sized in pixels has no point size; sizes stay within 1 to 499 points.
    if (!(before > 0 && before < 500 && after > 0 && after < 500))
        return;
    font.setPointSizeF(after);
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    item_->setCurrentFont(format.font());
}

#include "moc_tlgraphictextfontsizechangeaction.cpp"
