/*
 * Shows a single word-wrapped label, centred across the widget below a fixed gap, saying that the
 * custom transformer has no counterpart and linking to the help page.
 */
#include "compare/tldiffblankcanvas.h"

#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvfontsize.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvlabel.h"

#include <QLabel>
#include <QVBoxLayout>

TLDiffBlankCanvas::TLDiffBlankCanvas(const QString&, QWidget* parent)
    : QWidget(parent), title_(QStringLiteral("blank"))
{
    label_ = new QZYVLabel(QStringLiteral("BlankCanvasTextLabel"), this);
    // The help address is escaped further down because it is placed inside a quoted href
    // attribute, where a bare quote or ampersand would break the markup.
    const QString help =
        QZYVHelpEngine::instance().keywordData(QStringLiteral("tl_compare_ws_custom_xformer"), false, true);
    label_->setText(tr("There is no corresponding custom transformer or it may have been closed when this "
                       "workspace was saved. For more information, see <a href=\"%0\">Help</a>.")
                        .replace(QStringLiteral("%0"), help.toHtmlEscaped()));
    label_->setWordWrap(true);
    label_->setOpenExternalLinks(true);
    QFont font = label_->font();
    font.setPixelSize(qzyv::adjustedFontSize(18));
    label_->setFont(font);
    // Without a theme the colour stays invalid, and its name() is then #000000, so the text is
    // black.
    QColor colour;
    if (QZYVThemeSettings* theme = QZYVThemeSettings::instance())
        colour = theme->themeValue(QStringLiteral("diffDeletedCustomXFormerTextColour")).toQColor();
    label_->setStyleSheet(QStringLiteral("color: %0").replace(QStringLiteral("%0"), colour.name()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(50);
    layout->addWidget(label_, 0, Qt::AlignCenter);
}

TLDiffBlankCanvas::~TLDiffBlankCanvas() = default;

#include "moc_tldiffblankcanvas.cpp"
