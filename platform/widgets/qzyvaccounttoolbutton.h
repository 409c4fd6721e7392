// The account button of a main window's account toolbar: shows who is signed in ("Not signed in" when
// nobody is) and offers, in its menu, "Sign In..." while signed out and "Sign Out" while signed in. The
// button only shows and reports; the window connects its requests to the account manager.
#pragma once

#include <QString>
#include <QToolButton>

class QAction;

class QZYVAccountToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QZYVAccountToolButton(QWidget* parent = nullptr);

    // Shows the account: the user's name when signed in, "Not signed in" otherwise.
    void setSignedIn(bool signedIn, const QString& userName = QString());
    bool signedIn() const { return signedIn_; }

    QAction* signInAction() const { return signIn_; }
    QAction* signOutAction() const { return signOut_; }

Q_SIGNALS:
    void logInRequested();
    void logOutRequested();

private:
    QAction* signIn_;
    QAction* signOut_;
    bool signedIn_ = false;
};
