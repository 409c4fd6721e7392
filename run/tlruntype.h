// The kinds of run a run command performs: the partial runs of selected objects (from, to, only them,
// between them) and the runs of the whole workspace (with data caching only what is not up to date;
// or everything regardless of caches).
#pragma once

#include <QtGlobal>

enum TLRunType : quint8 { RunFrom = 0, RunTo = 1, RunThis = 2, RunBetween = 3, Run = 4, Rerun = 5 };
