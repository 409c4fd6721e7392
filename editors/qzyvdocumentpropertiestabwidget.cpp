/*
 * Holds the long texts of a document's properties in tabs for overview, help and history.
 * setValues spreads a table of strings over the editors and the history model and remembers the
 * texts it loaded; values() builds the table again and hands back the stored text where a rich
 * text editor still shows what was loaded. Edits in the editors and the history model leave
 * through the one signal dataChanged. History is a single comma-separated string, cut into rows of
 * three cells on loading and joined again on reading. Highlighting works on the visible editor and
 * is repeated when the tab changes.
 */
#include "editors/qzyvdocumentpropertiestabwidget.h"

#include "resources/qzyvthemesettings.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvblankrowmodel.h"
#include "widgets/qzyvrichedit.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kDescriptionKey = QStringLiteral("DESCRIPTION");
const QString kUsageKey = QStringLiteral("USAGE");
const QString kMarkdownDescriptionKey = QStringLiteral("MARKDOWN_DESCRIPTION");
const QString kMarkdownUsageKey = QStringLiteral("MARKDOWN_USAGE");
const QString kUseMarkdownKey = QStringLiteral("USE_MARKDOWN");
const QString kHistoryKey = QStringLiteral("HISTORY");
const QString kLastSaveBuildKey = QStringLiteral("LAST_SAVE_BUILD");
const QString kLastSaveDateKey = QStringLiteral("LAST_SAVE_DATE");

// An ISO date shown in the locale's short form; text that is no ISO date is shown as it stands.
QString propertiesTabShortDate(const QString& iso)
{
    if (iso.isEmpty())
        return QString();
    // Tried before the plain date, because parsing only the date would drop a time given in the
    // text.
    const QDateTime when = QDateTime::fromString(iso, Qt::ISODate);
    if (when.isValid())
        return QLocale().toString(when, QLocale::ShortFormat);
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    if (day.isValid())
        return QLocale().toString(day, QLocale::ShortFormat);
    return iso;
}

QColor propertiesTabThemeColour(bool text)
{
    QZYVThemeSettings* theme = QZYVThemeSettings::instance();
    QColor colour;
    if (theme)
        colour = (text ? theme->textEditorHighlightedTextColor() : theme->textEditorHighlightColor()).toQColor();
    if (!colour.isValid())
        colour = text ? QColor(Qt::black) : QColor(255, 236, 140);
    return colour;
}

} // namespace

QZYVDocumentPropertiesTabWidget::QZYVDocumentPropertiesTabWidget(bool editable, QWidget* parent)
    : QTabWidget(parent),
      editable_(editable)
{
    setupUi();
}

QZYVDocumentPropertiesTabWidget::~QZYVDocumentPropertiesTabWidget() = default;

void QZYVDocumentPropertiesTabWidget::setupUi()
{
    lastSaveBuild_ = new QLabel(this);
    lastSaveBuild_->setObjectName(QStringLiteral("lastSaveBuild"));
    lastSaveDate_ = new QLabel(this);
    lastSaveDate_->setObjectName(QStringLiteral("lastSaveDate"));
    auto* saveRows = new QFormLayout;
    saveRows->setLabelAlignment(Qt::AlignLeft);
    saveRows->addRow(tr("Last Save Build"), lastSaveBuild_);
    saveRows->addRow(tr("Last Save Date"), lastSaveDate_);

    description_ = new QZYVRichEdit(this);
    description_->setObjectName(QStringLiteral("descriptionEditor"));
    usage_ = new QZYVRichEdit(this);
    usage_->setObjectName(QStringLiteral("usageEditor"));
    description_->setReadOnly(!editable_);
    usage_->setReadOnly(!editable_);
    description_->editor()->setAcceptDrops(false);
    usage_->editor()->setAcceptDrops(editable_);

    historyPage_ = new QWidget(this);
    historyPage_->setObjectName(QStringLiteral("historyWidget"));
    historyTable_ = new QTableView(historyPage_);
    historyTable_->setObjectName(QStringLiteral("historyTable"));
    setupHistoryModel();
    auto* historyLayout = new QVBoxLayout(historyPage_);
    historyLayout->addWidget(historyTable_);
    historyLayout->addLayout(saveRows);

    // setInitialFocus selects these pages by index 0, 1 and 2, so a new order here must be carried
    // over there.
    addTab(description_, tr("Overview"));
    addTab(usage_, tr("Help"));
    addTab(historyPage_, tr("History"));

    connect(tabBar(), &QTabBar::currentChanged, this, &QZYVDocumentPropertiesTabWidget::highlight);
    connect(description_, &QZYVRichEdit::textChanged, this, &QZYVDocumentPropertiesTabWidget::dataChanged);
    connect(usage_, &QZYVRichEdit::textChanged, this, &QZYVDocumentPropertiesTabWidget::dataChanged);

    // Taken while the editors are still empty: systemDefaults later offers these as the state of a
    // fresh document.
    initialValues_.insert(kDescriptionKey, QZYVRichEdit::htmlOrNull(description_->toHtml()));
    initialValues_.insert(kUsageKey, QZYVRichEdit::htmlOrNull(usage_->toHtml()));
    initialValues_.insert(QStringLiteral("CATEGORY"), QString());
    initialValues_.insert(kMarkdownDescriptionKey, QString());
    initialValues_.insert(kMarkdownUsageKey, QString());
    initialValues_.insert(kUseMarkdownKey, QStringLiteral("NO"));
}

void QZYVDocumentPropertiesTabWidget::setupHistoryModel()
{
    const QStringList captions{tr("Date"), tr("User"), tr("Comment")};
    historyModel_ = new QStandardItemModel(0, int(captions.size()), this);
    historyModel_->setHorizontalHeaderLabels(captions);
    // The table shows the history through this proxy, while loading and reading work on
    // historyModel_ directly, so the proxy's blank row does not reach the saved string until it
    // becomes a real row.
    blankRows_ = new QZYVBlankRowModel(this);
    blankRows_->setSourceModel(historyModel_);
    historyTable_->setModel(blankRows_);
    if (!editable_)
        historyTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    historyTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view does not take ownership of a column delegate, so each one gets the table as its
    // parent.
    for (int column = 0; column < 3; ++column)
        historyTable_->setItemDelegateForColumn(column, new QStyledItemDelegate(historyTable_));
    historyTable_->verticalHeader()->hide();
    historyTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // These are forwarded as this widget's own signal, which is why blocking signals on the widget
    // in setHistory is enough to keep a reload quiet.
    connect(historyModel_, &QAbstractItemModel::dataChanged, this, &QZYVDocumentPropertiesTabWidget::dataChanged);
    connect(historyModel_, &QAbstractItemModel::rowsMoved, this, &QZYVDocumentPropertiesTabWidget::dataChanged);
    connect(historyModel_, &QAbstractItemModel::rowsRemoved, this, &QZYVDocumentPropertiesTabWidget::dataChanged);
    // A row typed into the blank row is an edit too.
    connect(historyModel_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!signalsBlocked())
            Q_EMIT dataChanged();
    });
}

// presetForm limits the work to the two texts; the history and the last-save labels then keep what
// they show.
void QZYVDocumentPropertiesTabWidget::setValues(const QHash<QString, QString>& values, bool presetForm)
{
    if (values.value(kUseMarkdownKey) == QLatin1String("YES")) {
        description_->setUseMarkdownEditor(true);
        usage_->setUseMarkdownEditor(true);
        description_->setText(values.value(kMarkdownDescriptionKey));
        usage_->setText(values.value(kMarkdownUsageKey));
    } else {
        description_->setText(values.value(kDescriptionKey));
        usage_->setText(values.value(kUsageKey));
    }
    // What was loaded, and how the editors show it: a text handed back untouched is answered as it was
    // stored (a plain-text description is not turned into HTML by merely opening it).
    loadedTexts_.clear();
    for (const QString& key : {kDescriptionKey, kUsageKey, kMarkdownDescriptionKey, kMarkdownUsageKey})
        loadedTexts_.insert(key, values.value(key));
    loadedShown_.clear();
    // Taken from the editor after setText and not from the input, since the editor may rewrite the
    // HTML; only then can values() compare like with like.
    loadedShown_.insert(kDescriptionKey, shownText(description_));
    loadedShown_.insert(kUsageKey, shownText(usage_));
    if (!presetForm) {
        lastSaveBuild_->setText(values.value(kLastSaveBuildKey));
        lastSaveDate_->setText(propertiesTabShortDate(values.value(kLastSaveDateKey)));
        setHistory(values);
    }
}

// The prefix keeps the two modes apart: the markdown source x gives md:x, which never equals a
// rich text entry, so a change of mode counts as a change of content.
QString QZYVDocumentPropertiesTabWidget::shownText(const QZYVRichEdit* editor)
{
    return (editor->useMarkdownEditor() ? QStringLiteral("md:") : QStringLiteral("html:"))
        + (editor->useMarkdownEditor() ? editor->toPlainText() : QZYVRichEdit::htmlOrNull(editor->toHtml()));
}

// A description stored as the plain text Hello and left alone compares equal to its snapshot and
// comes back as Hello; after one more letter the editor's HTML is returned instead. USE_MARKDOWN
// and the last-save entries are not part of the result.
QHash<QString, QString> QZYVDocumentPropertiesTabWidget::values(bool presetForm) const
{
    QHash<QString, QString> table;
    auto readEditor = [this, &table](const QZYVRichEdit* editor, const QString& htmlKey, const QString& markdownKey) {
        // Rich text only: markdown source is kept as typed, and its HTML follows from it.
        if (!editor->useMarkdownEditor() && loadedShown_.contains(htmlKey)
            && loadedShown_.value(htmlKey) == shownText(editor)) {
            table.insert(htmlKey, loadedTexts_.value(htmlKey));
            // The markdown text goes back too, so a stored source is not lost when the document is
            // shown as rich text and left unchanged.
            table.insert(markdownKey, loadedTexts_.value(markdownKey));
            return;
        }
        if (editor->useMarkdownEditor()) {
            const QString source = editor->toPlainText();
            table.insert(markdownKey, source);
            table.insert(htmlKey, QZYVRichEdit::markdownToPythonHtml(source));
        } else {
            table.insert(htmlKey, QZYVRichEdit::htmlOrNull(editor->toHtml()));
            // After a rich text edit the old markdown source no longer matches, so it is emptied.
            table.insert(markdownKey, QString());
        }
    };
    readEditor(description_, kDescriptionKey, kMarkdownDescriptionKey);
    readEditor(usage_, kUsageKey, kMarkdownUsageKey);
    if (!presetForm)
        table.insert(kHistoryKey, history());
    return table;
}

// blankTexts swaps the captured state of the empty editors for null strings; CATEGORY stays empty
// and USE_MARKDOWN stays NO.
QHash<QString, QString> QZYVDocumentPropertiesTabWidget::systemDefaults(bool blankTexts) const
{
    QHash<QString, QString> defaults = initialValues_;
    if (blankTexts) {
        for (const QString& key : {kDescriptionKey, kUsageKey, kMarkdownDescriptionKey, kMarkdownUsageKey})
            defaults.insert(key, QString());
    }
    return defaults;
}

void QZYVDocumentPropertiesTabWidget::setHistory(const QHash<QString, QString>& values)
{
    // Splitting precedes decoding, so that a comma held in encoded form inside a cell is not taken
    // for a separator. An empty history still yields one part and so one row with a single empty
    // cell; history() turns that back into an empty string.
    const QStringList parts = values.value(kHistoryKey).split(QLatin1Char(','), Qt::KeepEmptyParts);
    {
        // Refilling is loading, not editing.
        const QSignalBlocker blocker(this);
        // setRowCount keeps the column captions; clear() on the model would remove them.
        historyModel_->setRowCount(0);
        historyModel_->setColumnCount(3);
        for (qsizetype first = 0; first < parts.size(); first += 3) {
            QList<QStandardItem*> row;
            // Seven parts give rows of three, three and one; qMin stops the last row at the end of
            // the list.
            for (qsizetype part = first; part < qMin(first + 3, parts.size()); ++part)
                row.append(new QStandardItem(ui::core::zyvParsableTextDecode(parts.at(part))));
            historyModel_->appendRow(row);
        }
    }
}

QString QZYVDocumentPropertiesTabWidget::history() const
{
    QStringList rows;
    const int rowCount = historyModel_->rowCount();
    for (int row = 0; row < rowCount; ++row) {
        QStringList cells;
        int present = 0;
        for (int column = 0; column < historyModel_->columnCount(); ++column) {
            const QStandardItem* item = historyModel_->item(row, column);
            if (item) {
                // Holds one past the last column that has an item. An item with empty text counts,
                // a cell that never got an item does not: a last row loaded from two parts gives 2
                // and is later cut to two cells.
                present = column + 1;
                cells.append(ui::core::zyvParsableTextEncode(item->data(Qt::DisplayRole).toString()));
            } else {
                cells.append(QString());
            }
        }
        // The short last row a HISTORY with a part count that is no multiple of three loads as
        // writes back as it was read, without separators for cells it never had.
        if (row == rowCount - 1 && present > 0 && present < cells.size())
            cells = cells.mid(0, present);
        const QString text = cells.join(QLatin1Char(','));
        // Two commas are what three empty cells join to; such a row carries nothing and is
        // skipped.
        if (text == QLatin1String(",,"))
            continue;
        rows.append(text);
    }
    return rows.join(QLatin1Char(','));
}

// Colours the background of the editor that shows the key's text. The HTML key and the markdown
// key lead to the same editor, and other keys are ignored.
void QZYVDocumentPropertiesTabWidget::styleProperty(const QString& key, const QColor& colour)
{
    QZYVRichEdit* target = nullptr;
    if (key == kDescriptionKey || key == kMarkdownDescriptionKey)
        target = description_;
    else if (key == kUsageKey || key == kMarkdownUsageKey)
        target = usage_;
    if (!target)
        return;
    QPalette palette = target->editor()->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::Base, QBrush(colour, Qt::SolidPattern));
    target->editor()->setPalette(palette);
}

// The two last-save keys lead to the history tab because their labels sit there. An unknown key
// changes neither tab nor focus.
void QZYVDocumentPropertiesTabWidget::setInitialFocus(const QString& key)
{
    int tab = -1;
    if (key == kDescriptionKey)
        tab = 0;
    else if (key == kUsageKey)
        tab = 1;
    else if (key == kHistoryKey || key == kLastSaveDateKey || key == kLastSaveBuildKey)
        tab = 2;
    if (tab < 0)
        return;
    setCurrentIndex(tab);
    if (QWidget* page = currentWidget())
        page->setFocus(Qt::OtherFocusReason);
}

QString QZYVDocumentPropertiesTabWidget::currentTabName() const
{
    const QWidget* page = currentWidget();
    if (page == description_)
        return QStringLiteral("overview");
    if (page == usage_)
        return QStringLiteral("help");
    if (page == historyPage_)
        return QStringLiteral("history");
    return QString();
}

void QZYVDocumentPropertiesTabWidget::setHighlight(const QString& searchText)
{
    // Each word is a term of its own: red blue marks both words wherever they stand. The list is
    // kept so that highlight() can use it when another tab comes up.
    highlightTerms_ = searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    highlight();
}

void QZYVDocumentPropertiesTabWidget::highlight()
{
    // The history page is a plain widget, so the cast gives null there and nothing is marked.
    if (auto* page = qobject_cast<QZYVRichEdit*>(currentWidget()))
        if (QTextEdit* editor = page->editor())
            highlightTextEdit(editor);
}

void QZYVDocumentPropertiesTabWidget::highlightTextEdit(QTextEdit* textEdit)
{
    if (!textEdit || highlightTerms_.isEmpty())
        return;
    QTextCharFormat format;
    format.setBackground(QBrush(propertiesTabThemeColour(false), Qt::SolidPattern));
    format.setForeground(QBrush(propertiesTabThemeColour(true), Qt::SolidPattern));
    QTextDocument* document = textEdit->document();
    for (const QString& term : std::as_const(highlightTerms_)) {
        QTextCursor cursor(document);
        while (!cursor.isNull() && !cursor.atEnd()) {
            // Each search starts at the end of the previous match, which the cursor has selected,
            // so ab in abcab is found at 0 and then at 3. Without a match find returns a null
            // cursor, which ends the loop.
            cursor = document->find(term, cursor);
            if (!cursor.isNull())
                cursor.mergeCharFormat(format);
        }
    }
}

void QZYVDocumentPropertiesTabWidget::setEditable(bool editable)
{
    description_->setEditable(editable);
    usage_->setEditable(editable);
}

void QZYVDocumentPropertiesTabWidget::setReadOnly(bool readOnly)
{
    description_->setReadOnly(readOnly);
    usage_->setReadOnly(readOnly);
    // The table has no read-only switch of its own, so the edit triggers decide whether the user
    // can start editing a cell.
    historyTable_->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                  | QAbstractItemView::AnyKeyPressed);
}

void QZYVDocumentPropertiesTabWidget::setUseMarkdown(bool useMarkdown)
{
    description_->setUseMarkdownEditor(useMarkdown);
    usage_->setUseMarkdownEditor(useMarkdown);
}

void QZYVDocumentPropertiesTabWidget::setDescription(const QString& text)
{
    description_->setText(text);
}

QTextEdit* QZYVDocumentPropertiesTabWidget::descriptionEditor()
{
    return description_->editor();
}

// Removing history rows is reported as dataChanged here, since nothing blocks the signal as
// setHistory does.
void QZYVDocumentPropertiesTabWidget::clear()
{
    description_->editor()->clear();
    usage_->editor()->clear();
    historyModel_->setRowCount(0);
    lastSaveBuild_->clear();
    lastSaveDate_->clear();
}

#include "moc_qzyvdocumentpropertiestabwidget.cpp"
