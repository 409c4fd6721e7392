// Gives the widgets of a layout size policies in layout order: the first widget the first policy,
// and so on; widgets beyond the list keep theirs.
#pragma once

#include <QList>
#include <QSizePolicy>

class QLayout;

void QZYVConfigureLayoutSizePolicies(QLayout* layout, const QList<QSizePolicy>& policies);
