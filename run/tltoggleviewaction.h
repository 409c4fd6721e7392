// The check-mark command that shows and hides one pane of the data preview (display control, table,
// graphics). The check mark follows the pane's real visibility, whatever shows or hides it; lastToggled()
// is what the command itself was last told, which the panel saves as the user's choice.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLToggleViewAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLToggleViewAction(QWidget* view, const QString& icon, const QString& text, const QString& objectName, QObject* parent);

    QWidget* view() const { return view_; }
    bool lastToggled() const { return lastToggled_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void onToggled(bool on) override;

private:
    QPointer<QWidget> view_;
    bool lastToggled_ = false;
};
