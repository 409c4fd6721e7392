/*
 * Translates test conditions between the stored "TEST" lines and the plain lines a user edits,
 * around the value passing of the plain query view. Going in, setQueryValues decodes the clause
 * and works out the group's switch before handing the values to the base; coming out, queryValues
 * lets the base collect the fields and then encodes the clause in place. The two static converters
 * do the text work and hold no state, so they can be used without a view.
 */
#include "prompter/qzyvtesterqueryview.h"

#include "toolkit/parsabletext.h"

namespace {

const QString kConditionGroup = QStringLiteral("CONDITION");
const QString kClauseKey = QStringLiteral("TEST_CLAUSE");
const QString kBoolOpKey = QStringLiteral("BOOL_OP");

} // namespace

QZYVTesterQueryView::QZYVTesterQueryView(ui::param::model::Form* form, const QStringList& operators, QWidget* parent)
    : QZYVQueryView(form, parent, true, true, false),
      operators_(operators)
{
    setObjectName(QStringLiteral("TesterQueryView"));
}

QZYVTesterQueryView::~QZYVTesterQueryView() = default;

QStringList QZYVTesterQueryView::defaultTesterOperatorSet()
{
    return {QStringLiteral("="),  QStringLiteral("!="), QStringLiteral("<"),           QStringLiteral("<="),
            QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("BEGINS_WITH"), QStringLiteral("CONTAINS")};
}

QStringList QZYVTesterQueryView::defaultGuiLines(const QStringList& operators, const QString& separator,
                                                 bool withBoolOperator, bool grouped, bool optional)
{
    Q_UNUSED(separator)
    QStringList lines;
    // With the choice of combination the group names both members, as in "TEST_CLAUSE%BOOL_OP";
    // without it the group holds the clause alone.
    if (grouped)
        lines << QStringLiteral("GUI NAMEDGROUP %1 %2 %3")
                     .arg(kConditionGroup, withBoolOperator ? kClauseKey + QLatin1Char('%') + kBoolOpKey : kClauseKey,
                          tr("Test Condition"));
    lines << QStringLiteral("GUI %1TEXT_EDIT %2 %3")
                 .arg(optional ? QStringLiteral("OPTIONAL ") : QString(), kClauseKey,
                      tr("Conditions, one per line (left %1 right):").arg(operators.join(QLatin1Char('|'))));
    if (withBoolOperator)
        lines << QStringLiteral("GUI LOOKUP_CHOICE %1 Any<space>Condition<space>Holds,OR%All<space>Conditions<space>Hold,AND %2")
                     .arg(kBoolOpKey, tr("Stop When:"));
    return lines;
}

QString QZYVTesterQueryView::clausesToText(const QString& stored)
{
    QStringList out;
    for (const QString& line : stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A stored condition is exactly four words, as encoding leaves no space inside either
        // side. Any other line goes through trimmed, so text that was stored unconverted stays
        // visible and can be edited.
        if (words.size() == 4 && words.first() == QLatin1String("TEST"))
            out << QStringLiteral("%1 %2 %3").arg(vxk::decodeParsableText(words.at(1)), words.at(2),
                                                 vxk::decodeParsableText(words.at(3)));
        else
            out << line.trimmed();
    }
    return out.join(QLatin1Char('\n'));
}

QString QZYVTesterQueryView::textToClauses(const QString& text, const QStringList& operators)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // The first word that is an operator splits the line; the sides may hold spaces.
        qsizetype at = -1;
        // The search skips the first and the last word so that neither side can be empty. "road
        // name = Main St" splits at word 2 into "road name" and "Main St", while "= 5" finds no
        // operator and is kept as written. In "a = b = c" the first "=" wins and the right side is
        // "b = c".
        for (qsizetype i = 1; i + 1 < words.size() && at < 0; ++i)
            if (operators.contains(words.at(i)))
                at = i;
        if (at < 0) {
            out << line.trimmed();
            continue;
        }
        // Joining the words again turns a run of spaces within a side into one space.
        const QString left = words.mid(0, at).join(QLatin1Char(' '));
        const QString right = words.mid(at + 1).join(QLatin1Char(' '));
        // The three texts are filled in by a single arg call, so a "%1" typed by the user is not
        // taken for a placeholder.
        out << QStringLiteral("TEST %1 %2 %3")
                   .arg(vxk::encodeParsableText(left), words.at(at), vxk::encodeParsableText(right));
    }
    return out.join(QLatin1Char('\n'));
}

void QZYVTesterQueryView::setQueryValues(const QHash<QString, QString>& values, bool update)
{
    QHash<QString, QString> shown = values;
    const QString stored = values.value(kClauseKey).trimmed();
    // A blank clause and the word "No" in any case both count as no condition.
    const bool hasCondition = !stored.isEmpty() && stored.compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
    shown.insert(kClauseKey, hasCondition ? clausesToText(stored) : QString());
    // When the values carry no switch, it follows from the clause; a switch that is given is left
    // as it is.
    if (!values.contains(kConditionGroup))
        shown.insert(kConditionGroup, hasCondition ? QStringLiteral("YES") : QStringLiteral("NO"));
    QZYVQueryView::setQueryValues(shown, update);
}

void QZYVTesterQueryView::queryValues(QHash<QString, QString>& newValues, QHash<QString, QString>& additional,
                                      bool keepInactive) const
{
    // The base is asked to keep inactive values whatever the caller wants, because the group's
    // switch is looked up in the result next.
    QZYVQueryView::queryValues(newValues, additional, true);
    // A missing switch counts as on, which keeps the conditions of a form without the group.
    const bool off = newValues.contains(kConditionGroup)
        && newValues.value(kConditionGroup).compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0;
    newValues.insert(kClauseKey, off ? QString() : textToClauses(newValues.value(kClauseKey), operators_));
    // The group's switch is the view's, not a breakpoint setting.
    if (!keepInactive)
        newValues.remove(kConditionGroup);
}

#include "moc_qzyvtesterqueryview.cpp"
