/*
 * Puts together the texts of a Yes/No question about disabling a reader, shows it through the
 * message box class and hands back the button it answers with. The function changes nothing
 * itself, so acting on the answer is left to the caller.
 */
#include "document/warnreaderusedasschemasource.h"

#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlmaindoc.h"

#include <QCoreApplication>
#include <QStringList>

QMessageBox::StandardButton warnReaderUsedAsSchemaSource(TLMainDoc* doc, const QString& keyword,
                                                         const QHash<QString, QList<QString>>& dependants,
                                                         bool directly, QWidget* parent)
{
    // A free function has no tr() of its own; the context name given here is the one the
    // translations have to be filed under.
    const auto tr = [](const char* text) { return QCoreApplication::translate("warnReaderUsedAsSchemaSource", text); };
    const QString reader = doc->keywordDescription(keyword, true, -1);
    QStringList lines;
    // One line per writer, such as "- Writer : roads, rivers". QHash has no fixed order, so the
    // writers can be listed in a different order from one call to the next.
    for (auto it = dependants.cbegin(); it != dependants.cend(); ++it)
        lines.append(QStringLiteral("- ") + doc->keywordDescription(it.key(), true, -1) + QStringLiteral(" : ")
                     + QStringList(it.value()).join(QStringLiteral(", ")));
    const QString informative = tr("Some writer feature types currently depend on this reader for schema information.");
    // Both texts go into one arg() call, which replaces the markers in a single pass; a "%2"
    // inside a reader's description is therefore left as it is.
    const QString detailed = tr("Writer feature types that depend on \"%1\" reader:\n%2").arg(reader, lines.join(QLatin1Char('\n')));
    const QString question = tr("<b>Continue to disable \"%1\" reader?</b>").arg(reader);
    // Stays empty when the reader itself is being disabled, so the body then starts with the
    // informative sentence.
    const QString prefix =
        directly ? QString() : tr("Disabling all feature types will disable <b>\"%1\"</b> reader.<br>").arg(reader);
    const QString body = QStringLiteral("%1%2<br><br>%3").arg(prefix, informative, question);
    const QString title = tr("Disabling %1").arg(doc->isReader(keyword) ? tr("Reader") : tr("Writer"));
    const QString heading = tr("Reader \"%1\" is used as schema source").arg(reader);
    bool checked = true;
    return QZYVMessageBox::showMessageBox(parent, QMessageBox::Question, title, heading, body, detailed, QString(),
                                          QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 1,
                                          checked);
}
