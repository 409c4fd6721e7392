// A main window on a fresh engine session, with a super document shown in its tab view.
#pragma once

#include "engine/zyvsessionfactory.h"
#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

struct MainWindowFixture
{
    MainWindowFixture();
    ~MainWindowFixture();

    bool ok() const { return window != nullptr; }

    std::unique_ptr<zyv::v1_1::ISession> session;
    std::unique_ptr<TLSuperDoc> superDoc;
    std::unique_ptr<TLMainWindow> window;
};
