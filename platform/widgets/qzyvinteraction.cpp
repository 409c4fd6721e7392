/*
 * Lets tests answer prompts and dialogs without a user: scripted answers wait in a queue, a prompt
 * takes the first one that matches, and the outcome is kept as a record. ask() serves prompts that
 * need only a text value, while exec() drives a real dialog by pressing a button or closing it;
 * both finish through record(). Outside test mode exec() simply runs the dialog, whereas ask()
 * does not look at the mode. The queue and the records live in one process-wide Script without
 * locking, so calls belong on one thread.
 */
#include "widgets/qzyvinteraction.h"

#include "log/zyvjsonlinewriter.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmnemonic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

#include <memory>

using qzyv::withoutMnemonic;

namespace {

// Of fixed length, so that the mask does not reveal how long the secret is.
constexpr auto kSecretMask = "********";

struct StandardName
{
    QDialogButtonBox::StandardButton button;
    const char* name;
};

// The names a script may use for standard buttons, and the names records give them.
const StandardName kStandardNames[] = {
    {QDialogButtonBox::Ok, "Ok"},           {QDialogButtonBox::Save, "Save"},
    {QDialogButtonBox::SaveAll, "SaveAll"}, {QDialogButtonBox::Open, "Open"},
    {QDialogButtonBox::Yes, "Yes"},         {QDialogButtonBox::YesToAll, "YesToAll"},
    {QDialogButtonBox::No, "No"},           {QDialogButtonBox::NoToAll, "NoToAll"},
    {QDialogButtonBox::Abort, "Abort"},     {QDialogButtonBox::Retry, "Retry"},
    {QDialogButtonBox::Ignore, "Ignore"},   {QDialogButtonBox::Close, "Close"},
    {QDialogButtonBox::Cancel, "Cancel"},   {QDialogButtonBox::Discard, "Discard"},
    {QDialogButtonBox::Help, "Help"},       {QDialogButtonBox::Apply, "Apply"},
    {QDialogButtonBox::Reset, "Reset"},     {QDialogButtonBox::RestoreDefaults, "RestoreDefaults"},
};

// Empty for a value outside the table, such as the 0 that custom buttons carry.
QString standardName(int button)
{
    for (const StandardName& entry : kStandardNames) {
        if (entry.button == button)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

// The text Qt gives each standard button on this platform, to tell relabelled buttons from plain ones.
QString platformStandardText(int button)
{
    // Asked of a temporary button box because the texts depend on platform and translation. This
    // creates widgets, so a QApplication must exist; the texts then stay those of the first call.
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> result;
        QDialogButtonBox box;
        for (const StandardName& entry : kStandardNames) {
            if (QPushButton* pushButton = box.addButton(entry.button))
                result.insert(entry.button, withoutMnemonic(pushButton->text()));
        }
        return result;
    }();
    return texts.value(button);
}

struct Script
{
    // Order matters: the first entry that matches a prompt answers it.
    QList<QZYVScriptedAnswer> entries;
    QList<QZYVInteractionRecord> records;
    bool fileLoaded = false;
    // Made by record() with the first line it writes, then kept for the following ones.
    std::unique_ptr<ZYVJsonLineWriter> writer;
};

Script& script()
{
    // The file is loaded after this static is complete, not while it is constructed, because
    // loadAnswers() calls script() again and re-entering a static's initialization is undefined.
    static Script instance;
    if (!instance.fileLoaded) {
        instance.fileLoaded = true;
        const QString path = qEnvironmentVariable("ZYV_TEST_ANSWERS");
        if (!path.isEmpty()) {
            // A failed load is only reported. The flag stays set, so the file is not tried again
            // and the prompts fall back to their defaults.
            QString error;
            if (!QZYVInteraction::loadAnswers(path, &error))
                qWarning("ZYV_TEST_ANSWERS: %s", qUtf8Printable(error));
        }
    }
    return instance;
}

bool matches(const QZYVScriptedAnswer& entry, const QString& title, const QString& text)
{
    // The comparison is case-sensitive. An empty match fits every prompt, so a repeating entry
    // without one hides all the entries queued after it.
    return entry.match.isEmpty() || title.contains(entry.match) || text.contains(entry.match);
}

// A button of a dialog, with what the script and the record call it.
struct DialogButton
{
    // Guarded, because a handler or a click may delete buttons while this list is still in use.
    QPointer<QAbstractButton> button;
    QString label; // as shown, mnemonic removed
    int standard = 0; // standard button, 0 for a custom one
    QString name; // the record's name: the standard name unless relabelled, else the label
    int rank = 0; // place in the record: affirmative buttons first, whatever the platform's layout
};

// Gives buttons an order that does not depend on the platform: Save, Discard and Cancel rank 0, 4
// and 7. QMessageBox numbers its roles the same way, so one switch serves both classes.
int roleRank(int role)
{
    switch (role) {
    case QDialogButtonBox::AcceptRole: return 0;
    case QDialogButtonBox::YesRole: return 1;
    case QDialogButtonBox::ApplyRole: return 2;
    case QDialogButtonBox::NoRole: return 3;
    case QDialogButtonBox::DestructiveRole: return 4;
    case QDialogButtonBox::ActionRole: return 5;
    case QDialogButtonBox::ResetRole: return 6;
    case QDialogButtonBox::RejectRole: return 7;
    case QDialogButtonBox::HelpRole: return 8;
    default: return 9;
    }
}

int roleOf(QDialog* dialog, QAbstractButton* button)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        return box->buttonRole(button);
    // Climbs to the nearest button box around the button. A button outside any box gets
    // InvalidRole, which roleRank() puts last.
    for (QObject* parent = button->parent(); parent && parent != dialog; parent = parent->parent()) {
        if (auto* box = qobject_cast<QDialogButtonBox*>(parent))
            return box->buttonRole(button);
    }
    return QDialogButtonBox::InvalidRole;
}

int standardButtonOf(QDialog* dialog, QAbstractButton* button)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        const int standard = box->standardButton(button);
        // A custom button of a message box falls through to the search below, which also ends with
        // 0 for it.
        if (standard != QMessageBox::NoButton)
            return standard;
    }
    for (QObject* parent = button->parent(); parent && parent != dialog; parent = parent->parent()) {
        if (auto* box = qobject_cast<QDialogButtonBox*>(parent))
            return box->standardButton(button);
    }
    return 0;
}

QList<DialogButton> buttonsOf(QDialog* dialog)
{
    QList<QAbstractButton*> candidates;
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        candidates = box->buttons();
    else {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            // Push buttons only: check boxes and radio buttons are fields, not answers.
            if (qobject_cast<QPushButton*>(button))
                candidates.append(button);
        }
    }
    // The message box's details toggle is not an answer.
    const QString showDetails = withoutMnemonic(QMessageBox::tr("Show Details..."));
    const QString hideDetails = withoutMnemonic(QMessageBox::tr("Hide Details..."));
    QList<DialogButton> result;
    for (QAbstractButton* button : candidates) {
        // Measured against the dialog, which need not be shown in test mode: isVisible() would
        // then be false for every button, while this drops only those hidden within the dialog.
        if (!button->isVisibleTo(dialog))
            continue;
        const QString label = withoutMnemonic(button->text());
        if (qobject_cast<QMessageBox*>(dialog) && (label == showDetails || label == hideDetails))
            continue;
        DialogButton entry;
        entry.button = button;
        entry.label = withoutMnemonic(button->text());
        entry.standard = standardButtonOf(dialog, button);
        // An Ok button showing "Run" is recorded as "Run", while one with the platform's own text
        // is recorded as "Ok" even when that text is translated. Records thus stay comparable
        // between languages.
        const bool relabelled = entry.standard && entry.label != platformStandardText(entry.standard);
        entry.name = entry.standard && !relabelled ? standardName(entry.standard) : entry.label;
        entry.rank = roleRank(roleOf(dialog, button));
        result.append(entry);
    }
    // Within a rank, standard buttons come first, ordered by their enum value, then custom ones.
    // The sort is stable, so custom buttons of equal rank keep the order in which they were
    // collected.
    std::stable_sort(result.begin(), result.end(), [](const DialogButton& a, const DialogButton& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.standard && b.standard)
            return a.standard < b.standard;
        return a.standard && !b.standard;
    });
    return result;
}

// The button a dialog answers with when nobody chooses: the message box's default button, else the first
// accepting one; for other dialogs the default push button. Null means "reject".
QAbstractButton* defaultButtonOf(QDialog* dialog, const QList<DialogButton>& buttons)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        if (box->defaultButton())
            return box->defaultButton();
        for (const DialogButton& entry : buttons) {
            const QMessageBox::ButtonRole role = box->buttonRole(entry.button);
            if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
                return entry.button;
        }
        // No default and no accepting button: the escape button is next, then the first in record
        // order. Null remains only for a box without listed buttons.
        if (box->escapeButton())
            return box->escapeButton();
        return buttons.isEmpty() ? nullptr : buttons.first().button.data();
    }
    for (const DialogButton& entry : buttons) {
        if (auto* pushButton = qobject_cast<QPushButton*>(entry.button.data()); pushButton && pushButton->isDefault())
            return pushButton;
    }
    return nullptr;
}

const DialogButton* findButton(const QList<DialogButton>& buttons, const QString& answer)
{
    // Shown labels and record names go first, so a button relabelled "Save" is found before a Save
    // button that now shows "Keep". The second pass still reaches the latter by its standard name
    // when nothing else fits. The result points into the list, which must stay unchanged while it
    // is used.
    for (const DialogButton& entry : buttons) {
        if (entry.label.compare(answer, Qt::CaseInsensitive) == 0
            || entry.name.compare(answer, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    for (const DialogButton& entry : buttons) {
        if (entry.standard && standardName(entry.standard).compare(answer, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QString buttonName(const QList<DialogButton>& buttons, QAbstractButton* button)
{
    for (const DialogButton& entry : buttons) {
        if (entry.button == button)
            return entry.name;
    }
    // A button that is not listed, such as a hidden one, has no name.
    return QString();
}

} // namespace

QJsonObject QZYVInteractionRecord::toJson() const
{
    // The detailed text, the check box's text and state, and answerButton are not written here;
    // they are available only from the record itself.
    QJsonObject object{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("title"), title},
        {QStringLiteral("text"), text},
        {QStringLiteral("informative"), informative},
        {QStringLiteral("buttons"), QJsonArray::fromStringList(buttons)},
        {QStringLiteral("default"), defaultAnswer},
        {QStringLiteral("answer"), answer},
        {QStringLiteral("scripted"), scripted},
    };
    if (!values.isEmpty())
        object.insert(QStringLiteral("values"), QJsonObject::fromVariantMap(values));
    return object;
}

bool QZYVInteraction::isTestMode()
{
    return ui::core::SettingsManager::instance()->testMode();
}

void QZYVInteraction::pushAnswer(const QString& match, const QString& answer, bool repeat)
{
    QZYVScriptedAnswer entry;
    entry.match = match;
    entry.answer = answer;
    entry.repeat = repeat;
    pushAnswer(entry);
}

void QZYVInteraction::pushAnswer(const QZYVScriptedAnswer& answer)
{
    // Going through script() loads the environment's file first, so its answers stand ahead of the
    // pushed ones.
    script().entries.append(answer);
}

bool QZYVInteraction::loadAnswers(const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1: %2 at offset %3").arg(path, parseError.errorString()).arg(parseError.offset));
    if (!document.isArray())
        return fail(QStringLiteral("%1: the answers must be a JSON array").arg(path));

    // Collected apart from the queue, so that one bad entry rejects the whole file and none of its
    // answers are left behind.
    QList<QZYVScriptedAnswer> entries;
    const QJsonArray array = document.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject object = array.at(i).toObject();
        // The number in the message counts from zero: "entry 2" is the third element of the array.
        if (!array.at(i).isObject() || !object.value(QStringLiteral("answer")).isString())
            return fail(QStringLiteral("%1: entry %2 needs a text \"answer\"").arg(path).arg(i));
        QZYVScriptedAnswer entry;
        // A missing match gives an empty one, which fits every prompt.
        entry.match = object.value(QStringLiteral("match")).toString();
        entry.answer = object.value(QStringLiteral("answer")).toString();
        entry.repeat = object.value(QStringLiteral("repeat")).toBool(false);
        entry.checked = object.value(QStringLiteral("checked")).toBool(false);
        entry.values = object.value(QStringLiteral("values")).toObject().toVariantMap();
        entries.append(entry);
    }
    // script() marks the environment's file as loaded before it reads it, so this does not recurse.
    script().entries.append(entries);
    return true;
}

int QZYVInteraction::pendingAnswers()
{
    // Repeating entries are never used up, so the count need not fall to zero by the end of a
    // test.
    return int(script().entries.size());
}

QList<QZYVInteractionRecord> QZYVInteraction::records()
{
    return script().records;
}

QList<QZYVInteractionRecord> QZYVInteraction::unexpected()
{
    QList<QZYVInteractionRecord> result;
    for (const QZYVInteractionRecord& record : script().records) {
        // This includes dialogs whose scripted answer fitted no enabled button, since exec()
        // resets the flag when it falls back to the default.
        if (!record.scripted)
            result.append(record);
    }
    return result;
}

QZYVInteractionRecord QZYVInteraction::last()
{
    const QList<QZYVInteractionRecord>& all = script().records;
    return all.isEmpty() ? QZYVInteractionRecord() : all.last();
}

void QZYVInteraction::clearRecords()
{
    script().records.clear();
}

void QZYVInteraction::clear()
{
    Script& state = script();
    // Only the queue and the records are emptied. The file flag stays set, so answers from the
    // environment's file do not return.
    state.entries.clear();
    state.records.clear();
}

void QZYVInteraction::record(const QZYVInteractionRecord& record)
{
    // The answer goes to the log and the file as it stands, so a secret must be masked before this
    // call, as ask() does.
    Script& state = script();
    state.records.append(record);
    if (!record.scripted)
        qWarning("Unscripted %s in test mode answered \"%s\": %s / %s", qUtf8Printable(record.kind),
                 qUtf8Printable(record.answer), qUtf8Printable(record.title), qUtf8Printable(record.text));
    if (ZYVJsonLineWriter::isRecording()) {
        if (!state.writer)
            state.writer = std::make_unique<ZYVJsonLineWriter>(QStringLiteral("dialogs.jsonl"));
        state.writer->append(record.toJson());
    }
}

bool QZYVInteraction::hasAnswer(const QString& title, const QString& text)
{
    // Only looks: the entry stays queued for the takeAnswer() that follows.
    for (const QZYVScriptedAnswer& entry : script().entries)
        if (matches(entry, title, text))
            return true;
    return false;
}

bool QZYVInteraction::takeAnswer(const QString& title, const QString& text, QZYVScriptedAnswer* answer)
{
    QList<QZYVScriptedAnswer>& entries = script().entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!matches(entries.at(i), title, text))
            continue;
        *answer = entries.at(i);
        // The copy above has to come first, as removal destroys the entry. Single-use entries with
        // the same match therefore answer successive prompts in the order they were queued; a
        // repeating one stays and answers each time.
        if (!entries.at(i).repeat)
            entries.removeAt(i);
        return true;
    }
    // Without a match the caller's answer is left untouched.
    return false;
}

QString QZYVInteraction::ask(const QZYVInteractionRecord& request, bool secret)
{
    QZYVInteractionRecord entry = request;
    QZYVScriptedAnswer answer;
    QString value;
    if (takeAnswer(request.title, request.text, &answer)) {
        value = answer.answer;
        entry.scripted = true;
        entry.checked = answer.checked;
    } else {
        value = request.defaultAnswer;
        entry.scripted = false;
    }
    // Only the record is masked; the caller receives the real value. "abc" is recorded as eight
    // asterisks, while an empty secret stays empty, so the record still shows that nothing was
    // given.
    entry.answer = secret && !value.isEmpty() ? QString::fromLatin1(kSecretMask) : value;
    if (secret)
        entry.defaultAnswer = entry.defaultAnswer.isEmpty() ? QString() : QString::fromLatin1(kSecretMask);
    record(entry);
    return value;
}

int QZYVInteraction::exec(QDialog* dialog, const QZYVInteractionRecord& request)
{
    Q_ASSERT(dialog);
    if (!isTestMode())
        return dialog->QDialog::exec(); // not virtual: subclasses route their exec() here

    // Closing a dialog can delete it, as can a handler. After each such step the guard is checked
    // before the dialog is touched again.
    QPointer<QDialog> guard(dialog);
    // Tells whether the dialog was closed before an answer is applied, which result() cannot show:
    // a rejected dialog and an untouched one both give Rejected.
    bool finished = false;
    const QMetaObject::Connection connection =
        QObject::connect(dialog, &QDialog::finished, dialog, [&finished](int) { finished = true; });
    // Clears the result of an earlier run. Pressing a button that leaves the dialog open, as Apply
    // may, then yields Rejected rather than an old Accepted.
    dialog->setResult(QDialog::Rejected);

    // Fields the caller has filled win; only empty ones are taken from the dialog.
    QZYVInteractionRecord entry = request;
    if (entry.kind.isEmpty())
        entry.kind = QStringLiteral("dialog");
    if (entry.title.isEmpty())
        entry.title = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        if (entry.text.isEmpty())
            entry.text = box->text();
        if (entry.informative.isEmpty())
            entry.informative = box->informativeText();
        if (entry.detailed.isEmpty())
            entry.detailed = box->detailedText();
        if (entry.checkBoxText.isEmpty() && box->checkBox())
            entry.checkBoxText = box->checkBox()->text();
    } else if (entry.text.isEmpty()) {
        // Such a dialog has no single message, so its object name, or else its class name, becomes
        // the text that scripts match against.
        entry.text = dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                    : dialog->objectName();
    }

    QList<DialogButton> buttons = buttonsOf(dialog);
    QAbstractButton* defaultButton = defaultButtonOf(dialog, buttons);
    if (entry.buttons.isEmpty()) {
        for (const DialogButton& button : buttons)
            entry.buttons.append(button.name);
    }
    if (entry.defaultAnswer.isEmpty())
        entry.defaultAnswer = defaultButton ? buttonName(buttons, defaultButton) : QStringLiteral("reject");

    auto checkBox = [dialog]() -> QCheckBox* {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        return box ? box->checkBox() : nullptr;
    };
    auto press = [&](QAbstractButton* button) {
        // Name and standard button are read before the click, because the click may delete the
        // dialog and its buttons.
        entry.answer = buttonName(buttons, button);
        entry.answerButton = standardButtonOf(dialog, button);
        button->click();
    };
    auto answerDefault = [&]() {
        // Resets the flag even if an entry was taken, so that an answer that could not be used
        // shows up in unexpected().
        entry.scripted = false;
        if (defaultButton) {
            press(defaultButton);
        } else {
            entry.answer = QStringLiteral("reject");
            dialog->reject();
        }
    };

    QZYVScriptedAnswer scripted;
    // Matching uses the completed title and text, so scripts can refer to what the dialog itself
    // shows.
    if (takeAnswer(entry.title, entry.text, &scripted)) {
        entry.scripted = true;
        // A script can only tick the box; without "checked" it stays as the dialog set it.
        if (QCheckBox* box = checkBox(); box && scripted.checked)
            box->setChecked(true);
        QString answer = scripted.answer;
        // The values go in before the handler runs and before any button is pressed, so the form
        // is filled when it is accepted. The call fails for a dialog that has no
        // applyScriptedValues().
        if (!scripted.values.isEmpty()
            && !QMetaObject::invokeMethod(dialog, "applyScriptedValues", Q_ARG(QVariantMap, scripted.values)))
            qWarning("Scripted values for \"%s\", a dialog without a form", qUtf8Printable(entry.title));
        if (scripted.handler) {
            const QString replaced = scripted.handler(*dialog);
            if (!guard) {
                entry.answer = replaced;
                record(entry);
                return QDialog::Rejected;
            }
            // A null string keeps the scripted answer, while an empty string that is not null
            // replaces it.
            if (!replaced.isNull())
                answer = replaced;
            buttons = buttonsOf(dialog); // the handler may have changed them
        }
        // The dialog is already closed, so the answer is only noted; pressing a button now would
        // finish it a second time.
        if (finished) {
            // These two words are tested before the button names and close the dialog directly, so
            // no button's clicked signal is emitted, even if a button carries that label.
            entry.answer = answer;
        } else if (answer.compare(QLatin1String("accept"), Qt::CaseInsensitive) == 0) {
            entry.answer = QStringLiteral("accept");
            dialog->accept();
        } else if (answer.compare(QLatin1String("reject"), Qt::CaseInsensitive) == 0) {
            entry.answer = QStringLiteral("reject");
            dialog->reject();
        } else if (const DialogButton* button = findButton(buttons, answer)) {
            // click() does nothing on a disabled button, which would leave the dialog unanswered.
            if (button->button->isEnabled()) {
                press(button->button);
            } else {
                qWarning("Scripted answer \"%s\" names a disabled button of \"%s\"", qUtf8Printable(answer),
                         qUtf8Printable(entry.title));
                answerDefault();
            }
        } else if (!qobject_cast<QMessageBox*>(dialog) && buttons.isEmpty()
                   && (answer.compare(QLatin1String("Ok"), Qt::CaseInsensitive) == 0
                       || answer.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)) {
            // A dialog without push buttons (closed by its own widgets): Ok and Yes accept it.
            entry.answer = answer;
            dialog->accept();
        } else if (!qobject_cast<QMessageBox*>(dialog) && buttons.isEmpty()
                   && (answer.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0
                       || answer.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)) {
            entry.answer = answer;
            dialog->reject();
        } else {
            // An answer that is no button may be a value meant for another prompt, a password for one:
            // it is never written out.
            qWarning("Scripted answer \"%s\" fits no enabled button of \"%s\" (%s)", kSecretMask,
                     qUtf8Printable(entry.title), qUtf8Printable(entry.buttons.join(QLatin1String(", "))));
            answerDefault();
        }
    } else {
        answerDefault();
    }

    // The answer was noted before the dialog went away, so the record is still complete apart from
    // the final check box state and form values.
    if (!guard) {
        record(entry);
        return QDialog::Rejected;
    }
    // The lambda refers to a local variable, so it must be disconnected while the dialog lives on.
    // In the early returns the connection has gone with the dialog.
    QObject::disconnect(connection);
    // Read after the answer was applied, so the record shows the final state whoever ticked the
    // box.
    if (QCheckBox* box = checkBox())
        entry.checked = box->isChecked();
    // Optional methods, found by their signature in the meta-object; looking first avoids Qt's
    // warning about a missing method for dialogs that do not offer them.
    if (dialog->metaObject()->indexOfMethod("recordedValues()") >= 0)
        QMetaObject::invokeMethod(dialog, "recordedValues", Q_RETURN_ARG(QVariantMap, entry.values));
    if (entry.informative.isEmpty() && dialog->metaObject()->indexOfMethod("recordedInformative()") >= 0)
        QMetaObject::invokeMethod(dialog, "recordedInformative", Q_RETURN_ARG(QString, entry.informative));
    record(entry);
    return dialog->result();
}
