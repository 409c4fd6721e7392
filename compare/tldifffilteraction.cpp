/*
 * Keeps a toggle action and the filter dialog in step: toggling shows or accepts the dialog, and
 * the dialog's finished signal brings the check mark back in line. updateIcon separately picks the
 * icon from the number of selected filters and passes the count and the icon key to TLDiffRecord.
 */
#include "compare/tldifffilteraction.h"

#include "compare/tldiffrecord.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvdialog.h"

QList<QIcon> TLDiffFilterAction::filterIcons_;

TLDiffFilterAction::TLDiffFilterAction(QZYVDialog* filterDialog, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/filter_default.svg"), tr("Filter"),
                                QStringLiteral("DiffFilter"), parent),
      filterDialog_(filterDialog)
{
    setToolTip(tr("Filter Out Changes"));
    if (filterDialog_)
        connect(filterDialog_, &QDialog::finished, this, &TLDiffFilterAction::updateState);
}

TLDiffFilterAction::~TLDiffFilterAction() = default;

void TLDiffFilterAction::initFilterIcons()
{
    if (!filterIcons_.isEmpty())
        return;
    for (int i = 0; i < kMaxNumFilters; ++i)
        filterIcons_.append(QZYVResourceManager::getResourceIcon(QStringLiteral(":/images/filter_on.svg")));
}

void TLDiffFilterAction::updateState()
{
    // A dialog that is gone or was never given counts as hidden; filterDialog_ is a QPointer and
    // turns null with it.
    setCheckedSilently(filterDialog_ && filterDialog_->isVisible());
}

void TLDiffFilterAction::onToggled(bool checked)
{
    if (!filterDialog_)
        return;
    if (checked)
        filterDialog_->show();
    else
        filterDialog_->accept();
}

void TLDiffFilterAction::updateIcon(int numSelectedFilters)
{
    if (numSelectedFilters == kMaxNumFilters) {
        setIconKey(QStringLiteral(":/images/filter_default.svg"));
        TLDiffRecord::recordFilterIcon(numSelectedFilters, iconKey());
        return;
    }
    // After this call the list holds 12 icons, so counts 0 to 11 have an entry; any other count
    // leaves the icon as setIconKey made it.
    initFilterIcons();
    setIconKey(QStringLiteral(":/images/filter_on.svg"));
    TLDiffRecord::recordFilterIcon(numSelectedFilters, iconKey());
    if (numSelectedFilters >= 0 && numSelectedFilters < filterIcons_.size())
        setIcon(filterIcons_[numSelectedFilters]);
}

#include "moc_tldifffilteraction.cpp"
