// The completer of the suite's search fields. It does not show a popup of its own: it drives a model that
// filters itself (an IFilterPolicy) with every edit of its line edit, and completes the typed word inline
// from the completion texts of the first row shown, unless inline completion is disabled. It learns which
// display text the user chose for a typed word (setFromIndex) and keeps these learned aliases in a
// settings group per learning dictionary, so that the next index build merges them.
#pragma once

#include <QCompleter>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>

class IFilterPolicy;
class QAbstractItemView;
class QLineEdit;

class QZYVCompleter : public QCompleter
{
    Q_OBJECT

public:
    // Which line-edit signal starts a completion: user edits only, or every text change.
    enum LineEditCompleteSignal { TextEdited = 0, TextChanged = 1 };
    // The learned aliases of one search; each keeps its own settings group.
    enum LearningDictionary { NoLearning = 0, GallerySearch = 1, NavigatorSearch = 2, QuickAddSearch = 3 };
    Q_ENUM(LearningDictionary)

    using QCompleter::QCompleter;
    QZYVCompleter(QAbstractItemView* view, const QString& name, QObject* parent);
    ~QZYVCompleter() override;

    void setCompletions(QAbstractItemModel* model, IFilterPolicy* policy, int role, int column);
    void setupLineEdit(QLineEdit* lineEdit, LineEditCompleteSignal signal);
    void setLearningDictionary(LearningDictionary dictionary);
    LearningDictionary learningDictionary() const { return dictionary_; }
    // The settings group of a dictionary ("Quick Add" for the quick-add search); empty for none.
    static QString learningDictionaryGroup(LearningDictionary dictionary);
    // The learned aliases of a dictionary as stored (typed word -> chosen display text).
    static QHash<QString, QString> learnedAliases(LearningDictionary dictionary);
    bool autoCompletionDisabled() const { return autoCompletionDisabled_; }
    // The text last handed to the filter policy (what the user typed, without inline completion).
    QString completionText() const { return completionText_; }

    // A pattern that matches a name whose words start with the word's characters, in order: "am" finds
    // "AttributeManager", "cr" finds "CSVReader" and "CSV reader". A word of a name starts at an upper-case
    // letter, after a character that is neither letter nor digit, or (for a run of capitals) at the last
    // capital before lower-case letters. Letters match in either case; every other character stands for
    // itself. The pattern is not anchored; it uses only syntax that Perl-style engines share.
    static QRegularExpression toCamelCaseQRegExp(const QString& word);

public Q_SLOTS:
    void setAutoCompletionDisabled(bool disabled);
    // Filters for the text again (after a sort change, say) and completes inline.
    void complete(const QString& text);
    // Learns that the text typed last led to the row's display text.
    void setFromIndex(const QModelIndex& index);

Q_SIGNALS:
    void learningDictionaryChanged(QZYVCompleter::LearningDictionary dictionary, const QHash<QString, QString>& aliases);

private:
    void onEdited(const QString& text);
    void completeInline(const QString& text);

    QPointer<QAbstractItemView> view_;
    QPointer<QAbstractItemModel> sourceModel_;
    IFilterPolicy* policy_ = nullptr;
    int role_ = Qt::DisplayRole;
    int column_ = 0;
    QPointer<QLineEdit> lineEdit_;
    LearningDictionary dictionary_ = NoLearning;
    QHash<QString, QString> learned_;
    bool autoCompletionDisabled_ = false;
    bool completing_ = false;
    QString completionText_;
};
