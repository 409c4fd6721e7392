#include "assistantfixture.h"

#include "zyvtest.h"

#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/zyvaccountmanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

AssistantFixture::AssistantFixture() : app(std::make_unique<TLApp>())
{
    app->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
    if (!app->initialize() || !app->mainWindow())
        return;
    ui::prompter::ZYVAccountManager::instance()->simulateSignIn(QStringLiteral("ann"), QStringLiteral("Surveyors"));
    window()->superView()->setActiveDocument(app->coreDoc()->mainDocument());
    zyvtest::drainEvents();
    setContextEnabled(true);
    api = std::make_unique<TrellanAPI>(window());
    ok = canvas() != nullptr;
}

AssistantFixture::~AssistantFixture()
{
    api.reset();
    if (app->isDocumentReady())
        app->coreDoc()->recoveryManager().unlink();
    ui::prompter::ZYVAccountManager::instance()->clearSimulatedSignIn();
}

TLMainWindow* AssistantFixture::window() const
{
    return app->mainWindow();
}

TLCanvas* AssistantFixture::canvas() const
{
    return window()->superView()->currentCanvas();
}

TLDoc* AssistantFixture::doc() const
{
    return app->coreDoc()->mainDocument();
}

TLSuperDocOperationStack& AssistantFixture::stack() const
{
    return app->coreDoc()->operationStack();
}

vxk::UString AssistantFixture::id() const
{
    return vxk::UString::fromQString(doc()->title());
}

void AssistantFixture::setContextEnabled(bool on) const
{
    doc()->setParameterValue(QStringLiteral("AI_CONTEXT_ENABLED"), on ? QStringLiteral("Yes") : QStringLiteral("No"));
}
