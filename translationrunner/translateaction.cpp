#include "translationrunner/translateaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

TranslateAction::TranslateAction(QObject* parent)
    : QZYVCommandBasedAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWorkspaceGenerateRun)),
                             tr("Se&t Up and Run..."), parent)
{
    setIconText(tr("Se&t Up"));
    setStatusTip(tr("Set Up and Run..."));
    setToolTip(statusTip());
    setShortcut(QKeySequence(tr("Ctrl+T")));
    connect(this, &QAction::triggered, this, &TranslateAction::execute);
}

TranslateAction::~TranslateAction() = default;

bool TranslateAction::undoable() const
{
    return false;
}

void TranslateAction::execute()
{
    Q_EMIT executed(translationrunner::kTranslationPrompt);
}

#include "moc_translateaction.cpp"
