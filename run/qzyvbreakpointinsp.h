// The panel that shows the feature a debugging run is paused at, and lets the run continue.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class QZYVBreakpointInspector : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVBreakpointInspector(QWidget* parent = nullptr);
    ~QZYVBreakpointInspector() override;

    // Shows the paused feature: its serialised text, the request's second text and its coordinate system.
    void setData(const QString& feature, const QString& text, const QString& coordSysDef,
                 const QStringList& parameters);
    QString feature() const { return feature_; }
    QString requestText() const { return text_; }
    QString coordSysDef() const { return coordSysDef_; }
    QStringList coordSysParameters() const { return parameters_; }
    // Whether a paused feature is shown (cleared by continuing).
    bool isPaused() const { return paused_; }

public Q_SLOTS:
    // Lets the run go on: tells the engine to continue, and the active controller that the run resumed.
    void setContinue();

private:
    void updateButtons();

    QString feature_;
    QString text_;
    QString coordSysDef_;
    QStringList parameters_;
    bool paused_ = false;
    QLabel* coordSys_ = nullptr;
    QPlainTextEdit* view_ = nullptr;
    QPushButton* continue_ = nullptr;
};
