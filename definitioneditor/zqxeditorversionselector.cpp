#include "zqxeditorversionselector.h"

#include <QSignalBlocker>

ZqxEditorVersionSelector::ZqxEditorVersionSelector(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("VersionSelector"));
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && index >= 0)
            emit versionSelected(itemData(index).toInt(), true);
    });
}

void ZqxEditorVersionSelector::updateVersions(const QList<ui::xform::def::TransformerVersion>& versions, int current)
{
    filling_ = true;
    clear();
    for (const ui::xform::def::TransformerVersion& version : versions)
        addItem(tr("Version %1").arg(version.number), version.number);
    filling_ = false;
    setVersion(current);
}

void ZqxEditorVersionSelector::setVersion(int number)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(findData(number));
}

int ZqxEditorVersionSelector::version() const
{
    return currentData().toInt();
}

#include "moc_zqxeditorversionselector.cpp"
