// "Nav": shows or hides the navigators of both sides.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>
#include <QWidget>

class TLDiffOpenNavigatorAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLDiffOpenNavigatorAction(QObject* parent);
    ~TLDiffOpenNavigatorAction() override;

    void setNavigators(QWidget* left, QWidget* right);

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    // QPointer becomes null when its widget is destroyed, so the action neither owns the
    // navigators nor has to be told when they go away.
    QPointer<QWidget> leftNavigator_;
    QPointer<QWidget> rightNavigator_;
};
