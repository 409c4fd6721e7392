/*
 * Wraps a line edit in a frame without margins and forwards focus to it.
 */
#include "widgets/searchbar.h"

#include "widgets/qzyvlineedit.h"

#include <QHBoxLayout>

namespace ui::ext {

SearchBar::SearchBar(const QString& name, const QString& text, QWidget* parent)
    : QFrame(parent), lineEdit_(new QZYVLineEdit(this))
{
    // Both object names derive from the given one: "QuickSearch" yields "QuickSearchSearchBar" and
    // "QuickSearchLineEdit".
    setObjectName(name + QStringLiteral("SearchBar"));
    lineEdit_->setObjectName(name + QStringLiteral("LineEdit"));
    // The initial text is set before a caller can connect to the field, so it reaches no caller's
    // slot as a change.
    lineEdit_->setText(text);
    lineEdit_->setClearButtonEnabled(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lineEdit_);
    setFocusProxy(lineEdit_);
}

SearchBar::~SearchBar() = default;

QString SearchBar::text() const
{
    return lineEdit_->text();
}

} // namespace ui::ext

#include "moc_searchbar.cpp"
