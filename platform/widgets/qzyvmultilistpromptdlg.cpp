/*
 * Builds one line edit per list attribute and keeps OK enabled only while every row parses. The
 * same parser serves that live check and the final reading of the rows, so both accept the same
 * texts. Entry i of rows_ belongs to entry i of lists_, and every loop over the rows relies on it.
 */
#include "widgets/qzyvmultilistpromptdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

namespace {
// Above this an element number is a typing slip rather than a list position.
constexpr int kMaxElement = 9999;
}

QZYVMultiListPromptDlg::QZYVMultiListPromptDlg(const QString& listName, const QStringList& lists, bool allowRanges,
                                               QWidget* parent)
    : QZYVDialog({}, parent),
      lists_(lists),
      ranges_(allowRanges)
{
    setObjectName(QStringLiteral("MultiListPrompt"));
    setWindowTitle(tr("Expose Elements of '%1'").arg(listName));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(allowRanges ? tr("Element numbers to expose (for example 0-2, 5):")
                                             : tr("Element numbers to expose (for example 0 2 5):"),
                                 this));
    auto* form = new QFormLayout;
    for (const QString& list : lists_) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(list);
        form->addRow(list, edit);
        rows_.append(edit);
        // ok_ is still null here, and updateValidity() uses it unchecked, so no row's text may be
        // set before the buttons exist.
        connect(edit, &QLineEdit::textChanged, this, &QZYVMultiListPromptDlg::updateValidity);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Empty rows parse as "no elements", so the dialog opens with OK enabled.
    updateValidity();
}

// Appends to *indices without clearing it: "0-2, 5" adds 0, 1, 2, 5. On false the numbers before
// the bad part are already in the list, so callers pass a fresh list and ignore it on failure.
bool QZYVMultiListPromptDlg::parseIndices(const QString& text, bool allowRanges, QList<int>* indices)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        // The first dash splits the part. "-3" has an empty left side and "1-2-3" leaves "2-3" on
        // the right; neither converts, so both are refused. Blanks around the dash ("0 - 2") make
        // it a part of its own, refused too.
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        bool ok1 = false;
        bool ok2 = false;
        if (dash < 0) {
            const int n = part.toInt(&ok1);
            if (!ok1 || n < 0 || n > kMaxElement)
                return false;
            indices->append(n);
            continue;
        }
        if (!allowRanges)
            return false;
        const int from = part.left(dash).toInt(&ok1);
        const int to = part.mid(dash + 1).toInt(&ok2);
        // Checking the bounds before the loop keeps one range to at most 10000 numbers. "4-4" is a
        // single element, "5-2" is refused.
        if (!ok1 || !ok2 || from < 0 || to < from || to > kMaxElement)
            return false;
        for (int n = from; n <= to; ++n)
            indices->append(n);
    }
    return true;
}

QStringList QZYVMultiListPromptDlg::selectedListAttributes() const
{
    QStringList names;
    // Shared by all rows, so "1, 0-2" gives elements 1, 0, 2, and a list offered twice adds no
    // name again.
    QSet<QString> seen;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        QList<int> indices;
        if (!parseIndices(rows_[i]->text(), ranges_, &indices))
            continue;
        const QString& list = lists_[i];
        const qsizetype braces = list.indexOf(QLatin1String("{}"));
        if (braces < 0)
            continue;
        for (int n : indices) {
            QString name = list;
            // Only the first "{}" is filled: "a{}.b{}" with 1 becomes "a{1}.b{}".
            name.replace(braces, 2, QStringLiteral("{%1}").arg(n));
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}

void QZYVMultiListPromptDlg::updateValidity()
{
    bool valid = true;
    for (const QLineEdit* row : std::as_const(rows_)) {
        QList<int> indices;
        valid = valid && parseIndices(row->text(), ranges_, &indices);
    }
    ok_->setEnabled(valid);
}

void QZYVMultiListPromptDlg::applyScriptedValues(const QVariantMap& values)
{
    // setText() emits textChanged when the text differs, so the OK button follows scripted values
    // as it follows typing. Rows the script does not name keep their text.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (values.contains(lists_[i]))
            rows_[i]->setText(values.value(lists_[i]).toString());
}

QVariantMap QZYVMultiListPromptDlg::recordedValues() const
{
    QVariantMap values;
    for (qsizetype i = 0; i < rows_.size(); ++i)
        values.insert(lists_[i], rows_[i]->text());
    return values;
}
