// The question asked before a reader that writer feature types take their schema from is disabled:
// it names the reader and, in the details, each writer with its dependent feature types.
#pragma once

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;
class TLMainDoc;

// `dependants`: writer keyword to the names of its feature types that take their schema from the
// reader; `directly`: the reader itself is being disabled (not through its last feature types).
// Answers QMessageBox::Yes to go on, QMessageBox::No to stop.
QMessageBox::StandardButton warnReaderUsedAsSchemaSource(TLMainDoc* doc, const QString& keyword,
                                                         const QHash<QString, QList<QString>>& dependants,
                                                         bool directly, QWidget* parent);
