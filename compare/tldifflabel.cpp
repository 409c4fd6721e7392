/*
 * Lays out a picture and a text as two child labels centred in a row; the base label's own text
 * stays unused, so texts go through setLabelText.
 */
#include "compare/tldifflabel.h"

#include "resources/qzyvresourcemanager.h"

#include <QHBoxLayout>
#include <QIcon>

TLDiffLabel::TLDiffLabel(const QString& iconPath, bool showIcon, const QString& text, QWidget* parent)
    : QLabel(parent)
{
    icon_ = new QLabel(this);
    icon_->setPixmap(QZYVResourceManager::getResourceIcon(iconPath).pixmap(16, 16));
    text_ = new QLabel(text, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignHCenter);
    layout->addWidget(icon_);
    layout->addWidget(text_);
    // The layout gives a hidden icon no room, so the text then stands alone.
    icon_->setVisible(showIcon);
}

TLDiffLabel::~TLDiffLabel() = default;

void TLDiffLabel::showIcon(bool show)
{
    icon_->setVisible(show);
}

void TLDiffLabel::setLabelText(const QString& text)
{
    text_->setText(text);
}

#include "moc_tldifflabel.cpp"
