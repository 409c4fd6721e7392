// A separator among actions that are handed around as a list (the groups of a floating canvas toolbar).
#pragma once

#include "widgets/qzyvaction.h"

class QZYVSeparatorAction : public QZYVAction
{
    Q_OBJECT

public:
    explicit QZYVSeparatorAction(QObject* parent);
};
