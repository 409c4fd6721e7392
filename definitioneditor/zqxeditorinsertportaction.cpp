/*
 * Gives the Port command its icon, texts and shortcut, and ties its enabled state to the editing
 * window.
 */
#include "zqxeditorinsertportaction.h"

#include "zqxeditoreditactions_common.h"

#include <resources/qzyvresicon.h>

ZQXEditorInsertPortAction::ZQXEditorInsertPortAction(QObject* parent)
    : QZYVAction(QString::fromLatin1(qzyvres::Icon::kAddPort), tr("&Port"), QStringLiteral("menuAddPort"), parent)
{
    zqxeditor::setEditActionTexts(*this, QStringLiteral("addPort"), tr("Add a port to the transformer"),
                                  QKeySequence(tr("Ctrl+P"), QKeySequence::PortableText));
}

// Enabled exactly while editingWindow() returns a window.
void ZQXEditorInsertPortAction::updateState()
{
    setEnabled(zqxeditor::editingWindow() != nullptr);
}

#include "moc_zqxeditorinsertportaction.cpp"
