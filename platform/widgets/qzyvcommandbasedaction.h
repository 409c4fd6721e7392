// An action that stands for one command: triggering it runs execute(). Commands that can be taken back
// answer true from undoable() and undo in unexecute(); the others keep the defaults.
#pragma once

#include <QAction>

class QZYVCommandBasedAction : public QAction
{
    Q_OBJECT

public:
    explicit QZYVCommandBasedAction(QObject* parent = nullptr);
    QZYVCommandBasedAction(const QIcon& icon, const QString& text, QObject* parent = nullptr);
    ~QZYVCommandBasedAction() override;

    virtual bool undoable() const;
    virtual void execute() = 0;
    // Undoes execute() for an undoable command; nothing by default.
    virtual void unexecute();

protected:
    // The parent as a dialog parent when it is a widget, else null.
    QWidget* parentWidgetOrNull() const;
};
