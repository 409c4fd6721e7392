/*
 * Sets up a vertical tool bar according to its type and can add a stretching spacer and a change
 * counter. The counter label exists only after addTotalChanges, which must therefore come before
 * updateTotalChanges.
 */
#include "compare/tldifftoolbar.h"

#include <QLabel>

TLDiffToolBar::TLDiffToolBar(Type type, QWidget* parent) : QZYVToolBar(parent), type_(type)
{
    setOrientation(Qt::Vertical);
    // Right clicks on the bar open no menu and are not handed to the parent for one either.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setIconSize(QSize(32, 32));
    switch (type) {
    case HeaderToolBar:
        setObjectName(QStringLiteral("tbarTLDiffHeaderToolBar"));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        break;
    case CanvasToolBar:
        // The style sheet selects the bar by this object name, so the two strings must stay the
        // same.
        setObjectName(QStringLiteral("tbarTLDiffCanvasToolBar"));
        setStyleSheet(QStringLiteral("QToolBar#tbarTLDiffCanvasToolBar{spacing:20px;}"));
        break;
    case SummaryToolBar:
        setObjectName(QStringLiteral("tbarTLDiffSummaryToolBar"));
        break;
    }
}

TLDiffToolBar::~TLDiffToolBar() = default;

void TLDiffToolBar::addSpacer()
{
    auto* spacer = new QWidget(this);
    // Only the height expands, so the spacer takes the free vertical room.
    spacer->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    addWidget(spacer);
}

void TLDiffToolBar::addTotalChanges()
{
    totalChanges_ = new QLabel(this);
    totalChanges_->setAlignment(Qt::AlignCenter);
    totalChanges_->setWordWrap(true);
    totalChanges_->setObjectName(QStringLiteral("lblTotalChanges"));
    addWidget(totalChanges_);
    updateTotalChanges(0, 0);
}

void TLDiffToolBar::updateTotalChanges(int total, int shown)
{
    // A missing label stops a debug build; a release build returns without doing anything.
    Q_ASSERT(totalChanges_);
    if (!totalChanges_)
        return;
    // The text has the arguments in reverse order: total 12 and shown 5 give "5/12".
    totalChanges_->setText(tr("%1/%2\nChanges").arg(shown).arg(total));
}

#include "moc_tldifftoolbar.cpp"
