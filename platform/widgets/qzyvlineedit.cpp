#include "widgets/qzyvlineedit.h"

#include <QAction>

QZYVLineEdit::QZYVLineEdit(QWidget* parent) : QLineEdit(parent) { }

QZYVLineEdit::~QZYVLineEdit() = default;

void QZYVLineEdit::setDefaultText(const QString& text)
{
    setPlaceholderText(text);
}

void QZYVLineEdit::setLeadingIcon(const QIcon& icon)
{
    if (leading_) {
        removeAction(leading_);
        delete leading_;
        leading_ = nullptr;
    }
    if (!icon.isNull())
        leading_ = addAction(icon, QLineEdit::LeadingPosition);
}

QIcon QZYVLineEdit::leadingIcon() const
{
    return leading_ ? leading_->icon() : QIcon();
}

#include "moc_qzyvlineedit.cpp"
