// Organize > Annotations > View Summary Annotations: shows or hides every summary annotation of the
// workspace as one undoable step.
#pragma once

#include "commands/tlviewannotationsaction.h"

class TLViewSummaryAnnotationsAction : public TLViewAnnotationsAction
{
    Q_OBJECT

public:
    explicit TLViewSummaryAnnotationsAction(QObject* parent);
};
