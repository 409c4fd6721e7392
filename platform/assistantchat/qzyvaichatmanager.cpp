#include "qzyvaichatmanager.h"

#include "log/zyvnotbuilt.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

QZYVAIChatManager::QZYVAIChatManager(QObject* parent) : QObject(parent)
{
    ZYV_NOT_BUILT("QZYVAIChatManager: an assistant service (none is connected in this build)");
}

QZYVAIChatManager::~QZYVAIChatManager()
{
    // A panel no dock took over goes with the manager.
    if (panel_ && !panel_->parent())
        delete panel_;
}

QWidget* QZYVAIChatManager::topLevelWidget()
{
    if (panel_)
        return panel_;
    auto* panel = new QWidget();
    panel->setObjectName(QStringLiteral("AIChatPanel"));
    panel->setWindowTitle(tr("AI Assist"));
    auto* layout = new QVBoxLayout(panel);
    auto* status = new QLabel(tr("No assistant is connected."), panel);
    status->setObjectName(QStringLiteral("AIChatStatus"));
    status->setAlignment(Qt::AlignCenter);
    status->setWordWrap(true);
    layout->addWidget(status, 1);
    auto* input = new QPlainTextEdit(panel);
    input->setObjectName(QStringLiteral("AIChatInput"));
    input->setPlaceholderText(tr("The assistant is not available."));
    input->setEnabled(false);
    input->setMaximumHeight(80);
    layout->addWidget(input);
    panel_ = panel;
    return panel_;
}

void QZYVAIChatManager::notifyWorkspaceResourceChanged()
{
    ++workspaceChanges_;
}

#include "moc_qzyvaichatmanager.cpp"
