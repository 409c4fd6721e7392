// A modal dialog around a code editor: the user edits a text (a workspace header, a script) and
// confirms it. A check given with setChecker runs on OK: a text it refuses is shown with the line and
// reason and the dialog stays open. In test mode a scripted answer's "values" may carry {"text": ...},
// set before the answer; the record lists the text under the same key.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

class QDialogButtonBox;
class QZYVCodeEditor;

class QZYVCodeDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // What a check answers: empty reason when the text is fine; otherwise the 1-based line (0: none)
    // and why it is refused.
    struct Problem
    {
        int line = 0;
        QString reason;
    };
    using Checker = std::function<Problem(const QString& text)>;

    // `options` are reserved for the editor's presentation (none are defined); `extra` lists words the
    // text may use, shown to the user in the tool tip of the editor.
    QZYVCodeDialog(int options, QWidget* parent, const QStringList& extra = {});
    // An editor for texts of that kind (QZYVCodeEditor::ContentType: 12 JSON).
    QZYVCodeDialog(int contentType, int options, QWidget* parent);
    ~QZYVCodeDialog() override;

    QZYVCodeEditor* editor() const { return editor_; }
    QString text() const;
    void setText(const QString& text);
    void setChecker(Checker checker) { checker_ = std::move(checker); }
    // Shows or hides the editor's list of insertable words.
    void setAccordionVisible(bool visible);

    // Shows `oldText` in `dialog` titled `title` and runs it modally; accepted, `newText` receives the
    // edited text (with `trimTrailing`, trailing blanks and tabs at line ends removed) and the answer is
    // true. Cancelled: false, `newText` untouched.
    static bool prompt(QZYVCodeDialog& dialog, const QString& oldText, const QString& title, QString& newText,
                       bool trimTrailing);

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void accept() override;

private:
    QZYVCodeEditor* editor_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    Checker checker_;
};
