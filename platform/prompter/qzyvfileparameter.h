// File and folder fields (FILENAME, FILENAME_MUSTEXIST, FILEMUSTEXIST, MULTIFILE; DIRNAME,
// DIRNAME_SRC, DIRNAME_MUSTEXIST): a path to type, and a browse button that opens the suite's file or
// folder chooser (scripted in test mode). A field whose definition asks for an existing path says so
// while the path does not exist. A definition with choices (recently used files) offers them in a
// drop-down around the path; typing any other path stays possible.
#pragma once

#include "prompter/qzyvparameter.h"

class QComboBox;
class QLineEdit;
class QToolButton;

class QZYVFileParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVFileParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                      QWidget* parent);

    QString widgetKind() const override { return folders_ ? QStringLiteral("folder") : QStringLiteral("file"); }
    QString widgetValue() const override;
    QString widgetProblem() const override;
    QLineEdit* lineEdit() const { return line_; }
    QToolButton* browseButton() const { return browse_; }
    // The drop-down of the definition's choices; null when it has none.
    QComboBox* choiceBox() const { return choices_; }
    // The chooser's filter, built from the definition's filters ("CSV Files (*.csv);;All Files (*)").
    QString fileFilter() const;

public slots:
    // Opens the chooser; a chosen path becomes the value.
    void browse();

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QLineEdit* line_ = nullptr;
    QToolButton* browse_ = nullptr;
    QComboBox* choices_ = nullptr;
    bool folders_ = false;
    bool mustExist_ = false;
    bool forReading_ = true;
};
