// File names and file-dialog filters as the suite's dialogs show them, and the folder the application
// keeps its own data in.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ui::core {

// A path made presentable: separators doubled or written as "./" folded away (QDir::cleanPath), blanks
// around the file name dropped, and the platform's own separators. An empty path stays empty.
QString prettyUpFileName(const QString& path);

// One entry of a file filter: its description and its patterns ("*.zqwt", several joined by ";").
using FileFilter = QPair<QString, QString>;
// Reads "description|patterns|description|patterns..." into its entries; a description without
// patterns (an odd last element) is left out.
QList<FileFilter> toFilterList(const QString& filters);
// The filter text a Qt file dialog takes: the descriptions joined by ";;". A description that does not
// show its patterns in parentheses gets them added ("Templates (*.zqwt)").
QString toQtFileFilter(const QList<FileFilter>& filters);

// A name made usable as a file name: every character that a file name may not hold on any system the
// suite runs on replaced by '_' (vxk::makeValidFileName, portable). Names that differ only in such
// characters come out the same.
QString sanitizeFileName(const QString& name);

// The folder this application keeps its own data in (QStandardPaths::AppDataLocation); empty when the
// platform gives none.
QString userAppDataDirectory();

} // namespace ui::core
