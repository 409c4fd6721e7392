// Hands the datasets after the first of a multi-dataset selection to a reader through its run-time
// macros: they are added to the macro list (name/value pairs, comma separated) under the macro
// "_EXTRA_DATASETS", as one comma-separated, quoted list; an earlier "_EXTRA_DATASETS" entry is replaced.
#pragma once

#include <QString>
#include <QStringList>

void QZYVAppendExtraDatasetsToMacros(const QStringList& datasets, QString& macros);
