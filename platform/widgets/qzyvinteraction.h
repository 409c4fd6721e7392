// The one road by which every message box, modal dialog, file chooser and prompt of the suite reaches the
// user. Outside test mode it simply runs the real dialog. In test mode (ZYV_TEST_MODE=1) nothing blocks:
// each interaction is answered from a script and recorded.
//
// Script: entries are tried in order; the first unconsumed entry whose match text occurs in the dialog's
// title or text (an empty match fits every dialog) answers it and is consumed, unless it repeats. Entries
// come from the JSON array in the file named by ZYV_TEST_ANSWERS, read once on first use:
//     [{"match": "Save changes", "answer": "No"}, {"match": "", "answer": "Ok", "repeat": true}]
// and from the in-process API (pushAnswer), appended after them. An answer is a button text or a standard
// button name (Ok, Yes, No, Cancel, Save, Discard, ...), case-insensitive, "accept" or "reject" for plain
// dialogs, or the value itself for file choosers and prompts. "checked": true ticks the box's check box.
//
// A dialog that no entry answers takes its default answer and is recorded as unexpected (scripted false).
// Every interaction is kept in memory (records()) and, when ZYV_TEST_RECORD names a folder, appended to
// <folder>/dialogs.jsonl as {"kind","title","text","informative","buttons","default","answer","scripted"}.
// docs/formats/test-interactions.md describes both files. GUI thread only.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QDialog;

// What a dialog asks, as the layer records it.
struct QZYVInteractionRecord
{
    QString kind{}; // "error", "warning", "information", "question", "okcancel", "messagebox",
                    // "dialog", "file-open", "file-save", "directory", "password", ...
    QString title{};
    QString text{};
    QString informative{};
    QStringList buttons{}; // labels as shown (standard buttons by their standard name: "Yes", "Ok", ...)
    QString defaultAnswer{}; // "default" in dialogs.jsonl
    QString answer{}; // button label, or the value given; secrets are never recorded in clear
    bool scripted = false; // false: no script entry answered it (an unexpected dialog)
    // Form dialogs: the values of the form when answered (passwords masked); "values" in dialogs.jsonl,
    // left out when empty.
    QVariantMap values{};

    // Kept in memory only.
    QString heading{};
    QString detailed{};
    QString helpTopic{};
    QString checkBoxText{};
    bool checked = false; // state of the check box after the answer
    int answerButton = 0; // the QMessageBox/QDialogButtonBox standard button pressed, 0 when none

    QJsonObject toJson() const;
};

// One scripted answer.
struct QZYVScriptedAnswer
{
    QString match{};
    QString answer{};
    bool repeat = false;
    bool checked = false;
    // Form dialogs: values set on the form, by parameter name, before the answer is applied. A dialog
    // takes them through its invokable applyScriptedValues(QVariantMap) and reports its form through
    // recordedValues().
    QVariantMap values{};
    // Optional, in-process only: runs on the dialog before the answer is applied (fill fields, activate a
    // link, ...). What it returns replaces the answer when not null; it may also close the dialog itself.
    std::function<QString(QDialog&)> handler{};
};

class QZYVInteraction
{
public:
    // The settings manager's test-mode flag (ZYV_TEST_MODE=1).
    static bool isTestMode();

    // Runs a modal dialog. Outside test mode: QDialog::exec() (dialog classes that override exec() call
    // this from their override, after their own preparation). In test mode the dialog is never shown:
    // the script's answer presses the named button (or accepts/rejects), the interaction is recorded and
    // the dialog's result is returned. The record's texts come from `request` where given; kind defaults
    // to "dialog", title to the window title, text to the object name (else the class name), buttons
    // and default to the dialog's own buttons.
    static int exec(QDialog* dialog, const QZYVInteractionRecord& request = {});

    // Asks for a value (file chooser, prompt) in test mode: the scripted answer, or the request's default
    // when no entry answers (recorded as unexpected). `secret` keeps the value out of every record.
    // Only valid in test mode; callers run their real dialog otherwise.
    static QString ask(const QZYVInteractionRecord& request, bool secret = false);

    // --- Script and record, for tests -------------------------------------------------------------
    static void pushAnswer(const QString& match, const QString& answer, bool repeat = false);
    static void pushAnswer(const QZYVScriptedAnswer& answer);
    // Appends the entries of a JSON answers file; false (and the reason) when it cannot be read.
    static bool loadAnswers(const QString& path, QString* error = nullptr);
    // Scripted answers not consumed yet (repeating ones included).
    static int pendingAnswers();

    static QList<QZYVInteractionRecord> records();
    static QList<QZYVInteractionRecord> unexpected();
    // The most recent record; an empty record when there is none.
    static QZYVInteractionRecord last();

    // Forgets the records (the script stays).
    static void clearRecords();
    // Forgets the script and the records. The ZYV_TEST_ANSWERS file is not read again.
    static void clear();

    // Records an interaction that did not come through exec or ask (used by the layer's own dialogs).
    static void record(const QZYVInteractionRecord& record);

    // Whether a script entry would answer a dialog with this title and text (nothing is taken).
    static bool hasAnswer(const QString& title, const QString& text);
    // Takes the first script entry that answers a dialog with this title and text, if any.
    static bool takeAnswer(const QString& title, const QString& text, QZYVScriptedAnswer* answer);
};
