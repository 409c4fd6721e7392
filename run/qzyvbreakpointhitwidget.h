// The part of the breakpoint editor that says when a breakpoint stops: always, or only when its hit
// count (the times its conditions held) is equal to, less than, greater than or a multiple of a number;
// it also shows the current hit count. It reads and writes the breakpoint's settings "HITCOUNT" (the
// three words "HITCOUNT <operator> <number>") and "HITS".
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QZYVComboBox;

class QZYVInspectionPointHitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVInspectionPointHitWidget(QWidget* parent = nullptr);

    // With the conditional choice checked, sets values["HITCOUNT"]; with "Always" leaves values as they are.
    void getValues(QHash<QString, QString>& values) const;
    void setValues(const QHash<QString, QString>& values);
    void setHitCount(int count);

    QRadioButton* alwaysChoice() const { return always_; }
    QRadioButton* conditionalChoice() const { return conditional_; }
    QZYVComboBox* operatorList() const { return operators_; }
    QLineEdit* numberField() const { return number_; }
    QLabel* hitCountLabel() const { return hits_; }

public Q_SLOTS:
    void onConditionalToggled();

private:
    QRadioButton* always_ = nullptr;
    QRadioButton* conditional_ = nullptr;
    QZYVComboBox* operators_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLabel* hits_ = nullptr;
};

Q_DECLARE_METATYPE(QZYVInspectionPointHitWidget*)
