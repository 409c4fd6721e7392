#include "widgets/qzyvaccounttoolbutton.h"

#include <QAction>
#include <QMenu>

QZYVAccountToolButton::QZYVAccountToolButton(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("ZYVAccountToolButton"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(this);
    signIn_ = menu->addAction(tr("Sign In..."));
    signIn_->setObjectName(QStringLiteral("ZYVAccountSignIn"));
    signOut_ = menu->addAction(tr("Sign Out"));
    signOut_->setObjectName(QStringLiteral("ZYVAccountSignOut"));
    setMenu(menu);
    connect(signIn_, &QAction::triggered, this, &QZYVAccountToolButton::logInRequested);
    connect(signOut_, &QAction::triggered, this, &QZYVAccountToolButton::logOutRequested);
    setSignedIn(false);
}

void QZYVAccountToolButton::setSignedIn(bool signedIn, const QString& userName)
{
    signedIn_ = signedIn;
    setText(signedIn ? userName : tr("Not signed in"));
    signIn_->setVisible(!signedIn);
    signOut_->setVisible(signedIn);
}

#include "moc_qzyvaccounttoolbutton.cpp"
