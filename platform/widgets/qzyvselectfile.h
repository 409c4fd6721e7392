// The suite's file choosers. Each answers the chosen path, empty when the user cancelled. In test mode
// no dialog opens: the interaction layer's script gives the path (kind "file-save", "file-open" or
// "directory"; title the caption, text the start folder or proposal, informative the filter), and an
// unscripted chooser answers empty (cancelled). A relative scripted path is taken relative to the start
// folder (the proposal's folder when the proposal names a file).
#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

QString QZYVSelectFileToSave(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                             QString* selectedFilter = nullptr, QFileDialog::Options options = QFileDialog::Options());

QString QZYVSelectFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                             QString* selectedFilter = nullptr, QFileDialog::Options options = QFileDialog::Options());

QString QZYVSelectDirectory(QWidget* parent, const QString& caption, const QString& folder,
                            QFileDialog::Options options = QFileDialog::ShowDirsOnly);
