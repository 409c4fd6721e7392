// Base of the suite's actions: a QAction that updates its own state, can be made read-only (hidden),
// keeps the key of its themed icon so the icon follows theme changes, and changes its enabled state only
// when the value differs (an unchanged state emits no change notification).
#pragma once

#include "widgets/izyvupdatableaction.h"

#include <QAction>

class QZYVAction : public QAction, public IZYVUpdatableAction
{
    Q_OBJECT
    Q_INTERFACES(IZYVUpdatableAction)

public:
    QZYVAction(const QString& objectName, QObject* parent);
    QZYVAction(const QString& text, const QString& objectName, QObject* parent);
    // iconKey: a resource path such as qzyvres::Icon::kGenericCut.
    QZYVAction(const QString& iconKey, const QString& text, const QString& objectName, QObject* parent);
    ~QZYVAction() override;

    // The text without "&" ("Cu&t" gives "Cut").
    virtual QString toolbarText() const;
    // Stores the flag; the action is visible exactly when it is not read-only.
    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // Does nothing unless overridden.
    void updateState() override;

    // Calls QAction::setEnabled only when the value differs from the current state.
    void setEnabled(bool enabled);
    // Sets the check mark without running the toggled handler of a toggled action.
    void setCheckedSilently(bool checked);
    bool isSettingCheckedSilently() const;

    QString iconKey() const;
    void setIconKey(const QString& iconKey);
    // Re-applies the themed icon of the key (after a theme change); nothing without a key.
    void refreshIcon();

    // Appends the shortcut, as shown on this platform, to the tool tip: "Cut (Ctrl+X)". Once only.
    void addShortcutToTooltip();
    void setToolTipAndStatusTip(const QString& text);

private:
    QString iconKey_;
    bool readOnly_ = false;
    bool silent_ = false;
    QString shortcutSuffix_;
};
