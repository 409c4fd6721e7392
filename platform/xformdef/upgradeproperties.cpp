/*
 * Rewrites a list value row by row from a form in one pass, so text taken from a field is not
 * itself searched for placeholders.
 */
#include "upgradeproperties.h"

#include <QStringList>

namespace ui::xform::def {

QString UpgradeProperties::ParameterMapping::rewriteRows(const QString& value, const Rows& rows)
{
    if (value.isEmpty() || rows.fields < 1)
        return value;
    // Fields of a list value are parsable-text encoded: a comma always separates them.
    const QStringList fields = value.split(QLatin1Char(','));
    QStringList out;
    for (qsizetype at = 0; at < fields.size(); at += rows.fields) {
        QString row;
        for (qsizetype i = 0; i < rows.form.size(); ++i) {
            const QChar c = rows.form.at(i);
            qsizetype end = i + 1;
            // Takes all digits after the "%": "%12" means field 12, not field 1 followed by "2".
            while (c == QLatin1Char('%') && end < rows.form.size() && rows.form.at(end).isDigit())
                ++end;
            if (end > i + 1) {
                const int n = rows.form.mid(i + 1, end - i - 1).toInt();
                // A number outside the row writes nothing.
                if (n >= 1 && n <= rows.fields)
                    row += fields.value(at + n - 1);
                // The loop's ++i then steps past the last digit.
                i = end - 1;
            } else {
                row += c;
            }
        }
        out.append(row);
    }
    return out.join(QLatin1Char(','));
}

} // namespace ui::xform::def
