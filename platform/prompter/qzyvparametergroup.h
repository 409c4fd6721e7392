// A group of fields: named (a frame with a title), disclosure (folds open and shut), active (a tick
// in the title switches its members on and off; value "YES" or "NO") and radio (one radio button per
// member; the value names the chosen member, the others are switched off). The query view lays the
// members out in the group's grid.
#pragma once

#include "prompter/qzyvparameter.h"

#include <QPointer>

#include <QHash>

class QButtonGroup;
class QDialog;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QToolButton;

class QZYVParameterGroup : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVParameterGroup(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                       QWidget* parent);

    QString widgetKind() const override;
    QString widgetValue() const override;

    QGridLayout* getGroupLayout() const { return grid_; }
    QGroupBox* groupBox() const { return box_; }
    bool isCheckable() const { return checkable_; }
    bool isRadio() const { return radio_; }
    bool isExpandable() const { return toggle_ != nullptr; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The dialog that takes the size its contents ask for whenever the group opens or closes (a
    // dialog holding a read-only view, which the user does not resize to follow the group).
    void setDialogToResize(QDialog* dialog);
    QDialog* dialogToResize() const { return dialogToResize_; }
    // Shows the group even when none of its members is shown.
    void forceGroupVisible();
    // Gives a plain group the fold of a disclosure group (true), or takes it away (false).
    void forceExpandable(bool expandable);
    // Radio groups: the button that chooses a member (made on first call), for the view to place.
    QRadioButton* radioButtonFor(const QString& member, const QString& caption);
    // Radio groups: takes away the button of a member the form no longer holds.
    void removeRadioButtonFor(const QString& member);

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QGroupBox* box_ = nullptr;
    QWidget* body_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QToolButton* toggle_ = nullptr;
    QButtonGroup* radios_ = nullptr;
    QHash<QString, QRadioButton*> radioByMember_;
    QPointer<QDialog> dialogToResize_;
    bool checkable_ = false;
    bool radio_ = false;
    bool forcedVisible_ = false;
};
