// The Exit command of a program's menu: "E&xit" with the platform's quit shortcut. The window connects
// its triggered() to what closing means for it.
#pragma once

#include <QAction>

class QZYVExitAction : public QAction
{
    Q_OBJECT

public:
    QZYVExitAction(const QString& text, QObject* parent);
    ~QZYVExitAction() override;
};
