/*
 * Fills the widget with one translated message in a vertical layout; layout and label belong to
 * the widget through Qt's parent chain and need no cleanup.
 */
#include "compare/tldiffpropertiesplaceholder.h"

#include "widgets/qzyvlabel.h"

#include <QVBoxLayout>

TLDiffPropertiesPlaceholder::TLDiffPropertiesPlaceholder(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QZYVLabel(QStringLiteral("PropsPlaceholder"),
                                    tr("There is no corresponding component on this side."), this));
}

TLDiffPropertiesPlaceholder::~TLDiffPropertiesPlaceholder() = default;

#include "moc_tldiffpropertiesplaceholder.cpp"
