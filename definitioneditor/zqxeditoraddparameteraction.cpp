/*
 * Sets up the Parameter command and keeps it enabled while editingWindow() returns a window.
 */
#include "zqxeditoraddparameteraction.h"

#include "zqxeditoreditactions_common.h"

#include <resources/qzyvresicon.h>

ZQXEditorAddParameterAction::ZQXEditorAddParameterAction(QObject* parent)
    : QZYVAction(QString::fromLatin1(qzyvres::Icon::kAddParameter), tr("&Parameter"), QStringLiteral("menuAddParameter"),
                 parent)
{
    // The shortcut goes through tr(), so a translation may change it, but it must be written in
    // portable key names such as Ctrl, which is how it is parsed.
    zqxeditor::setEditActionTexts(*this, QStringLiteral("addParameter"), tr("Add a parameter to the transformer"),
                                  QKeySequence(tr("Ctrl+I"), QKeySequence::PortableText));
}

void ZQXEditorAddParameterAction::updateState()
{
    setEnabled(zqxeditor::editingWindow() != nullptr);
}

#include "moc_zqxeditoraddparameteraction.cpp"
