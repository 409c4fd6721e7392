/*
 * Passes each edit of the attached line edit to the filter policy, then tries to extend the typed
 * text from the first leaf row of the policy's model. The text as typed is kept apart from what
 * the line edit shows, because setFromIndex learns from it. Learned aliases live both in memory
 * and in the settings, and setLearningDictionary must pick a dictionary before anything is
 * learned. Inline completion also needs setCompletions and setupLineEdit to have been called.
 */
#include "qzyvcompleter.h"

#include "uicore/settingsmanager.h"
#include "widgets/ifilterpolicy.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSettings>
#include <QStack>
#include <QString>

#include <memory>

namespace {

// One code point as a literal of the pattern.
QString literal(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    return QRegularExpression::escape(text);
}

} // namespace

// Builds the pattern one code point at a time: the first may match anywhere in the name, and each
// later one must begin a new word or, if it is no letter, follow the current word. An empty word
// gives an empty pattern, which matches everything.
QRegularExpression QZYVCompleter::toCamelCaseQRegExp(const QString& word)
{
    // The rest of the current word: a run of capitals that does not run into lower case, or lower case.
    static const QString kRestOfWord = QStringLiteral("(?:[A-Z0-9]*(?![a-z])|[a-z0-9]*)");
    static const QString kSeparators = QStringLiteral("[^A-Za-z0-9]");
    QString pattern;
    bool first = true;
    for (const char32_t c : word.toUcs4()) {
        const QString lower = QString::fromUcs4(&c, 1).toLower();
        const QString upper = QString::fromUcs4(&c, 1).toUpper();
        // Both cases must be a single UTF-16 unit to fit the character class; a character such as
        // "ß", whose upper case is "SS", is matched as a literal.
        const bool letter = lower != upper && lower.size() == 1 && upper.size() == 1;
        if (first) {
            pattern += letter ? QStringLiteral("[%1%2]").arg(upper, lower) : literal(c);
            first = false;
            continue;
        }
        if (letter) {
            // A lower-case letter starts a word only after a separator; without one the capital is
            // required. For "cr" on "CSVReader", the run first takes "SVR", is refused because "e"
            // follows, gives back the "R", and that "R" then matches.
            pattern += QStringLiteral("%1(?:%2+[%3%4]|%3)").arg(kRestOfWord, kSeparators, upper, lower);
        } else {
            pattern += QStringLiteral("%1%2*%3").arg(kRestOfWord, kSeparators, literal(c));
        }
    }
    return QRegularExpression(pattern);
}

QZYVCompleter::QZYVCompleter(QAbstractItemView* view, const QString& name, QObject* parent)
    : QCompleter(parent), view_(view)
{
    setObjectName(name);
}

QZYVCompleter::~QZYVCompleter() = default;

// The policy is held as a plain pointer and not owned, so it must stay alive while edits can
// arrive. Role and column serve the inline completion.
void QZYVCompleter::setCompletions(QAbstractItemModel* model, IFilterPolicy* policy, int role, int column)
{
    sourceModel_ = model;
    policy_ = policy;
    role_ = role;
    column_ = column;
}

void QZYVCompleter::setupLineEdit(QLineEdit* lineEdit, LineEditCompleteSignal signal)
{
    // Without this, edits in the previous field would go on driving the filter. Passing null just
    // detaches.
    if (lineEdit_)
        disconnect(lineEdit_, nullptr, this, nullptr);
    lineEdit_ = lineEdit;
    if (!lineEdit)
        return;
    if (signal == TextChanged)
        connect(lineEdit, &QLineEdit::textChanged, this, &QZYVCompleter::onEdited);
    else
        connect(lineEdit, &QLineEdit::textEdited, this, &QZYVCompleter::onEdited);
}

// These names are storage keys: changing one leaves the aliases stored under the old name unread.
QString QZYVCompleter::learningDictionaryGroup(LearningDictionary dictionary)
{
    switch (dictionary) {
    case GallerySearch: return QStringLiteral("Gallery Search");
    case NavigatorSearch: return QStringLiteral("Navigator Search");
    case QuickAddSearch: return QStringLiteral("Quick Add");
    default: return QString();
    }
}

QHash<QString, QString> QZYVCompleter::learnedAliases(LearningDictionary dictionary)
{
    QHash<QString, QString> aliases;
    const QString group = learningDictionaryGroup(dictionary);
    if (group.isEmpty())
        return aliases;
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(group);
    // childKeys lists only keys directly inside the group, which is why setFromIndex refuses words
    // with slashes.
    for (const QString& key : settings->childKeys())
        aliases.insert(key, settings->value(key).toString());
    return aliases;
}

void QZYVCompleter::setLearningDictionary(LearningDictionary dictionary)
{
    // Loading the stored aliases here lets setFromIndex recognise a choice it already knows.
    dictionary_ = dictionary;
    learned_ = learnedAliases(dictionary);
}

void QZYVCompleter::setAutoCompletionDisabled(bool disabled)
{
    autoCompletionDisabled_ = disabled;
}

void QZYVCompleter::onEdited(const QString& text)
{
    // Setting the completed text below emits textChanged; unguarded, the completion would come
    // back as typed text and change the filter.
    if (completing_)
        return;
    completionText_ = text;
    // The policy gets the text first because completeInline reads the policy's model.
    if (policy_)
        policy_->setCompletionText(text);
    completeInline(text);
}

void QZYVCompleter::complete(const QString& text)
{
    onEdited(text);
}

void QZYVCompleter::completeInline(const QString& text)
{
    if (autoCompletionDisabled_ || !lineEdit_ || !policy_ || text.isEmpty())
        return;
    // Only when the cursor stands at the end of what was typed: completing in the middle would overwrite.
    if (lineEdit_->cursorPosition() != lineEdit_->text().size() || lineEdit_->text() != text)
        return;
    QAbstractItemModel* shown = policy_->model();
    if (!shown)
        return;
    // Depth-first search for the first leaf. Rows are pushed last to first so that row 0 is popped
    // first, and a row with children is replaced by them.
    QStack<QModelIndex> stack;
    for (int row = shown->rowCount() - 1; row >= 0; --row)
        stack.push(shown->index(row, column_));
    while (!stack.isEmpty()) {
        const QModelIndex index = stack.pop();
        const int children = shown->rowCount(index);
        if (children > 0) {
            for (int row = children - 1; row >= 0; --row)
                stack.push(shown->index(row, column_, index));
            continue;
        }
        const QVariant value = index.data(role_);
        const QStringList candidates = value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                                : QStringList{value.toString()};
        for (const QString& candidate : candidates) {
            // Typed "app" with candidate "Apple" becomes "apple": the typed case stays, and "le"
            // (start 3, length 2) is selected so that the next key replaces it. A candidate equal
            // to the text adds nothing and is passed over.
            if (candidate.size() > text.size() && candidate.startsWith(text, Qt::CaseInsensitive)) {
                completing_ = true;
                lineEdit_->setText(text + candidate.mid(text.size()));
                lineEdit_->setSelection(int(text.size()), int(candidate.size() - text.size()));
                completing_ = false;
                return;
            }
        }
        return; // the first row shown decides
    }
}

void QZYVCompleter::setFromIndex(const QModelIndex& index)
{
    // The key is the typed text, not the line edit's, which may hold an inline completion.
    // Trimming and lower-casing make " App" and "app" one alias; a new choice replaces the earlier
    // one.
    const QString word = completionText_.trimmed().toLower();
    const QString display = index.data(Qt::DisplayRole).toString();
    const QString group = learningDictionaryGroup(dictionary_);
    // A key with a slash would name a settings subgroup.
    if (word.isEmpty() || display.isEmpty() || group.isEmpty() || word.contains(QLatin1Char('/'))
        || word.contains(QLatin1Char('\\')))
        return;
    // A repeated choice neither writes settings nor emits the signal.
    if (learned_.value(word) == display)
        return;
    learned_.insert(word, display);
    {
        // The block ends the settings object's life before the signal, so the alias is written out
        // by the time receivers react.
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        settings->beginGroup(group);
        settings->setValue(word, display);
    }
    Q_EMIT learningDictionaryChanged(dictionary_, learned_);
}

#include "moc_qzyvcompleter.cpp"
