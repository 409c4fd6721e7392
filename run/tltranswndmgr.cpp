#include "run/tltranswndmgr.h"

#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"

TLTransWndMgr::TLTransWndMgr(TLMainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("TransWndMgr"));
}

TLTransWndMgr::~TLTransWndMgr() = default;

void TLTransWndMgr::abortTranslation()
{
    if (!translating_)
        return;
    ZYV_NOT_BUILT("TLTransWndMgr::abortTranslation: stopping the engine process of a running translation");
    translating_ = false;
}
