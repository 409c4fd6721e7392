/*
 * Steps through the layout's items but moves to the next policy only after a widget, so spacers
 * and nested layouts use none up; a null layout is ignored.
 */
#include "widgets/qzyvconfigurelayoutsizepolicies.h"

#include <QLayout>
#include <QWidget>

void QZYVConfigureLayoutSizePolicies(QLayout* layout, const QList<QSizePolicy>& policies)
{
    if (!layout)
        return;
    qsizetype next = 0;
    for (int i = 0; i < layout->count() && next < policies.size(); ++i) {
        QWidget* widget = layout->itemAt(i) ? layout->itemAt(i)->widget() : nullptr;
        if (widget)
            widget->setSizePolicy(policies[next++]);
    }
}
