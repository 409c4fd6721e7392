// The editor of one loop port of a custom transformer: the input port it loops back to. A loop port
// carries the name of its target input, so the choice is a choice of name; without an input to loop to
// it shows a message instead.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QZYVComboBox;
class TLDoc;
class TLSubDocIONode;

class QZYVIOLoopDetails : public QWidget
{
    Q_OBJECT

public:
    QZYVIOLoopDetails(TLSubDocIONode* node, QWidget* parent);
    ~QZYVIOLoopDetails() override;

    // Refills the choice from the custom transformer's input ports, the loop port's target current.
    void updateFromNode();
    void setReadOnly(bool readOnly);
    // The name of the chosen input port.
    QString getSelectedInputNode() const;
    // The custom transformer has no input port to loop to.
    bool hasNoInputs() const { return noInputs_; }

    QZYVComboBox* comboBox() const { return combo_; }
    QLabel* messageLabel() const { return message_; }
    QGroupBox* groupBox() const { return group_; }

Q_SIGNALS:
    void viewChanged();

private:
    TLSubDocIONode* node() const;

    bool noInputs_ = false;
    TLDoc* doc_ = nullptr;
    unsigned long long id_ = 0;
    QZYVComboBox* combo_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* message_ = nullptr;
    QGroupBox* group_ = nullptr;
};
