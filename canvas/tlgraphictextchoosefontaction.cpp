/*
 * Offers the cursor's font in a dialog and hands the accepted one to the text item; cancelling
 * leaves the text untouched.
 */
#include "canvas/tlgraphictextchoosefontaction.h"

#include "canvas/tlgraphicstextitem.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvobjectname.h"

#include <QFontDialog>
#include <QTextCharFormat>
#include <QTextCursor>

TLGraphicTextChooseFontAction::TLGraphicTextChooseFontAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/font_select.svg"), tr("Choose Font..."),
                                  QStringLiteral("choosefont"), parent),
      item_(item)
{
}

void TLGraphicTextChooseFontAction::onTriggered()
{
    QTextCharFormat format = item_->textCursor().charFormat();
    QFontDialog dialog(format.font());
    QZYVSetObjectName(&dialog, QStringLiteral("FontDialog"));
    dialog.setWindowTitle(tr("Choose a font"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (QZYVInteraction::exec(&dialog) != QDialog::Accepted)
        return;
    // FontPropertiesAll writes every font property into the format, not just those explicitly set
    // on the dialog's font, so the font read back from it is complete.
    format.setFont(dialog.currentFont(), QTextCharFormat::FontPropertiesAll);
    item_->setCurrentFont(format.font());
    // The new font can differ in weight, slant or underline, so states shown for the old one have
    // to be read again.
    item_->updateActionStates();
}

#include "moc_tlgraphictextchoosefontaction.cpp"
