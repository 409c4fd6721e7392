// The About command: a box naming the program (display name) and its version.
#pragma once

#include <QAction>

class QZYVAboutAction : public QAction
{
    Q_OBJECT

public:
    explicit QZYVAboutAction(QObject* parent);
    ~QZYVAboutAction() override;

    // The text of the box.
    static QString aboutText();

private:
    void showAbout();
};
