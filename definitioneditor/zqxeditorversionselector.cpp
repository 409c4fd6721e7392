/*
 * Fills the drop-down with version numbers and reports the user's choice through versionSelected.
 * Each entry carries its number as UserRole data, and lookups go by that data rather than by the
 * label, since the first label holds extra text. updateVersions and setVersion block the combo's
 * signals, so that a change made by the program is not reported as a choice.
 */
#include "zqxeditorversionselector.h"

#include <widgets/qzyvcombobox.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

ZqxEditorVersionSelector::ZqxEditorVersionSelector(QWidget* parent)
    : QWidget(parent),
      combo_(new QZYVComboBox(QStringLiteral("versionSelector"), this))
{
    setObjectName(QStringLiteral("VersionSelector"));
    setMaximumWidth(300);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Version"), this));
    layout->addWidget(combo_, 1);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that nothing is selected, so there is no number to report.
        if (index >= 0)
            emit versionSelected(combo_->itemData(index, Qt::UserRole).toInt(), true);
    });
}

void ZqxEditorVersionSelector::updateVersions(const QList<ui::xform::def::TransformerVersion>& versions, int current)
{
    const QSignalBlocker blocker(combo_);
    combo_->clear();
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const int number = versions.at(i).number;
        combo_->addItem(i == 0 ? tr("%1 (Latest version)").arg(number) : QString::number(number), number);
    }
    const int shown = combo_->findData(current, Qt::UserRole);
    if (shown >= 0)
        combo_->setCurrentIndex(shown);
}

void ZqxEditorVersionSelector::setVersion(int number)
{
    const QSignalBlocker blocker(combo_);
    const int shown = combo_->findData(number, Qt::UserRole);
    if (shown >= 0)
        combo_->setCurrentIndex(shown);
}

int ZqxEditorVersionSelector::version() const
{
    return combo_->currentIndex() >= 0 ? combo_->currentData(Qt::UserRole).toInt() : -1;
}

#include "moc_zqxeditorversionselector.cpp"
