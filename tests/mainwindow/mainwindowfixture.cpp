/*
 * Builds session, document and window in that order; a failed session leaves window null, so ok()
 * is false.
 */
#include "mainwindowfixture.h"

#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlmaindoc.h"

MainWindowFixture::MainWindowFixture()
{
    auto result = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    if (!result.has_value())
        return;
    session = std::move(result.value());
    superDoc = std::make_unique<TLSuperDoc>();
    window = std::make_unique<TLMainWindow>(*session);
    window->superView()->setActiveDocument(superDoc->mainDocument());
}

MainWindowFixture::~MainWindowFixture()
{
    // The window holds on to the session it was given, so it goes first.
    window.reset();
    superDoc.reset();
    session.reset();
}
