// The long-text properties of a workspace, template or custom transformer in three tabs: the description
// ("Overview"), the usage help ("Help") and the dated edit history ("History", with the build and date of
// the last save). Values go in and out as a property table, the same table the model keeps as the
// document's metadata values. The document properties panel embeds it; the examples browser shows it on
// its own, read-only, with the searched words marked.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTabWidget>

class QColor;
class QLabel;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QZYVBlankRowModel;
class QZYVRichEdit;

class QZYVDocumentPropertiesTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit QZYVDocumentPropertiesTabWidget(bool editable, QWidget* parent = nullptr);
    ~QZYVDocumentPropertiesTabWidget() override;

    // Loads a property table; the preset form loads the texts only (no labels, no history).
    void setValues(const QHash<QString, QString>& values, bool presetForm);
    // The texts, and without the preset form also HISTORY. Never USE_MARKDOWN or the last-save keys.
    QHash<QString, QString> values(bool presetForm) const;
    // The values the empty widget stands for; blankTexts nulls the four text keys.
    QHash<QString, QString> systemDefaults(bool blankTexts) const;

    // Refills the history from the table's HISTORY: three cells a row (date, user, comment).
    void setHistory(const QHash<QString, QString>& values);
    // The HISTORY value of the history table; rows of three empty cells are left out.
    QString history() const;

    void styleProperty(const QString& key, const QColor& colour);
    void setInitialFocus(const QString& key);
    // "overview", "help", "history", or a null string.
    QString currentTabName() const;
    // Replaces the words to mark (split at blanks) and marks them in the current tab.
    void setHighlight(const QString& searchText);
    void highlightTextEdit(QTextEdit* textEdit);

    void setEditable(bool editable);
    void setReadOnly(bool readOnly);
    void setUseMarkdown(bool useMarkdown);
    void setDescription(const QString& text);
    QTextEdit* descriptionEditor();
    void clear();

    QZYVRichEdit* descriptionRichEdit() const { return description_; }
    QZYVRichEdit* usageRichEdit() const { return usage_; }
    QTableView* historyTable() const { return historyTable_; }
    QStandardItemModel* historyModel() const { return historyModel_; }
    QLabel* lastSaveBuildLabel() const { return lastSaveBuild_; }
    QLabel* lastSaveDateLabel() const { return lastSaveDate_; }

public Q_SLOTS:
    void highlight();

Q_SIGNALS:
    void dataChanged();

private:
    void setupUi();
    void setupHistoryModel();
    // What an editor shows, with its mode: equal texts look the same to the user.
    static QString shownText(const QZYVRichEdit* editor);

    QLabel* lastSaveBuild_ = nullptr;
    QLabel* lastSaveDate_ = nullptr;
    QZYVRichEdit* description_ = nullptr;
    QZYVRichEdit* usage_ = nullptr;
    QWidget* historyPage_ = nullptr;
    QTableView* historyTable_ = nullptr;
    QStandardItemModel* historyModel_ = nullptr;
    QZYVBlankRowModel* blankRows_ = nullptr;
    QList<QString> highlightTerms_;
    QHash<QString, QString> initialValues_;
    // The description and usage texts as loaded (all four keys), and as their editors showed them then
    // (by HTML key).
    QHash<QString, QString> loadedTexts_;
    QHash<QString, QString> loadedShown_;
    bool editable_ = false;
};
