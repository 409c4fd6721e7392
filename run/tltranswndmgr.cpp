#include "run/tltranswndmgr.h"

#include "mainwindow/tlmainwindow.h"

TLTransWndMgr::TLTransWndMgr(TLMainWindow& mainWindow)
    : QObject(&mainWindow)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("TransWndMgr"));
}

TLTransWndMgr::~TLTransWndMgr() = default;

void TLTransWndMgr::abortTranslation()
{
    translating_ = false;
}
