// The modal "Edit Connection Properties" dialog around a connection style view. OK first saves the
// custom style when the view asks for it; when the user declines to replace an existing style the
// dialog stays open, so that the name can be changed or saving switched off.
#pragma once

#include "prompter/qzyvquerydialog.h"

class QZYVLinkViewDialog : public QZYVQueryDialog
{
    Q_OBJECT

public:
    QZYVLinkViewDialog(QZYVQueryView* view, const QString& helpContext, QWidget* parent);
    ~QZYVLinkViewDialog() override;

    // Scripted values are set one at a time, each reported as a user's edit would be, so that a host
    // that follows the view's changes (a live preview) sees every one.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values) override;
    // The form's values and, for a connection style view, the affected-connections message.
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void accept() override;
};
