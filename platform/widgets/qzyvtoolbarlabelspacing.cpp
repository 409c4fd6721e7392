#include "widgets/qzyvtoolbarlabelspacing.h"

#include <QBoxLayout>

void QZYVApplyToolbarLabelSpacing(QBoxLayout* layout)
{
    if (!layout)
        return;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
}
