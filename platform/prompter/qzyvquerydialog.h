// A modal dialog around a query view, with OK and Cancel. OK is enabled only while every shown field
// holds a valid value; the first problem is shown above the buttons. In test mode a scripted answer
// may carry "values" ({name: value}), set on the form before the answer; the record lists the form's
// values with passwords masked, and as its informative text the problem shown when it was answered.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QVariantMap>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QZYVQueryView;

class QZYVQueryDialog : public QZYVDialog
{
    Q_OBJECT
public:
    // The dialog takes the view over.
    explicit QZYVQueryDialog(QZYVQueryView* view, QWidget* parent = nullptr);
    ~QZYVQueryDialog() override;

    QZYVQueryView* view() const { return view_; }
    // Shows another view in place of the current one (deleted once control returns to the event loop).
    void setView(QZYVQueryView* view);
    QPushButton* okButton() const;
    QDialogButtonBox* buttonBox() const { return buttons_; }
    void setReadOnly(bool readOnly) override;

    // The parameter the dialog was opened for: its field has the focus when the dialog shows.
    QString openedFor;

    // The test-mode seams the interaction layer calls.
    Q_INVOKABLE virtual void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE virtual QVariantMap recordedValues() const;
    // The problem the dialog shows above its buttons (why OK is unavailable), empty when none.
    Q_INVOKABLE QString recordedInformative() const;

public slots:
    void accept() override;

protected:
    // Enables OK while the form's values are valid; a dialog with its own rule adds it here.
    virtual void updateValidity();
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void connectView();

    QZYVQueryView* view_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QLabel* problem_ = nullptr;
    bool growPending_ = false;
};
