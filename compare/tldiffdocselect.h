// The modal dialog in which the user picks the two files of a comparison: the editable file shown on
// the left and the read-only file shown on the right. A generated form holds the two file fields
// ("BEFORE", "AFTER"), so browsing and the existence check come from the prompter; the dialog adds a
// swap button and the rule that both files have the same extension. OK is enabled only while both
// fields are valid.
#pragma once

#include <QVariantMap>

#include "params/defparameter.h"
#include "widgets/qzyvdialog.h"

#include <QList>
#include <QString>

#include <memory>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QZYVParameter;
class QZYVQueryView;
namespace ui::param::model {
class MultiStringValidateFunc;
class StringValidateFunc;
}

class TLDiffDocSelect : public QZYVDialog
{
    Q_OBJECT

public:
    explicit TLDiffDocSelect(QWidget* parent = nullptr);
    ~TLDiffDocSelect() override;

    // Sets both fields (only when the form holds both).
    void setSelectedDocs(const QString& leftPath, const QString& rightPath);
    // The two fields' values (left unchanged unless the form holds both).
    void selectedDocs(QString& leftPath, QString& rightPath) const;
    // Test mode: a scripted answer's values "BEFORE" and "AFTER" fill the fields as typed; the record
    // lists them under the same names.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

    // The definition of one file field: an existing file matching the patterns, offering the
    // application's recent files that match them.
    static ui::param::def::Parameter docParam(const QString& name, const QString& prompt,
                                              const QList<QString>& patterns, const QString& description,
                                              const QString& defaultValue);
    // The recent files whose suffix one of the patterns ("*.zqw") names exactly (letter case kept).
    static QStringList recentChoices(const QStringList& recentFiles, const QList<QString>& patterns);
    // The application's recent-file list, most recent first (empty without an application).
    static QStringList applicationRecentFiles();

    // The check of one field: an existing workspace or custom transformer (FileValidateFunc) whose
    // extension is the other field's (ValidateMatchingExtensionsFunc), both needed.
    static std::unique_ptr<ui::param::model::MultiStringValidateFunc> fileExtValidation(QLineEdit* other);

    QZYVQueryView* queryView() const { return queryView_; }
    // The check of the field "BEFORE" or "AFTER" (null for another name); its status tells the last
    // refusal.
    const ui::param::model::StringValidateFunc* fieldCheck(const QString& name) const;
    QToolButton* swapButton() const { return swapButton_; }
    // The problem that keeps OK disabled, empty when there is none; it names a field by its prompt.
    QString problem() const;
    // The prompt of the field "BEFORE" ("Editable (left)") or "AFTER" ("Read-only (right)").
    static QString prompt(const QString& name);

public Q_SLOTS:
    void swapDocs();
    void updateSwapButtonState();

private:
    QZYVParameter* field(const QString& name) const;
    QLineEdit* lineEdit(const QString& name) const;
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);
    void revalidate();
    void fitHeight();
    // The problem; with all false only one the fields do not show themselves, a field still empty
    // not counting.
    QString problemText(bool all) const;

    QZYVQueryView* queryView_ = nullptr;
    QToolButton* swapButton_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    std::unique_ptr<ui::param::model::MultiStringValidateFunc> beforeCheck_;
    std::unique_ptr<ui::param::model::MultiStringValidateFunc> afterCheck_;
};
