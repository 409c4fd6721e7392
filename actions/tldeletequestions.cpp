/*
 * Puts up to two questions to the user before a deletion step runs and records the answers on that
 * step. The step itself says what is at stake: a question appears only when its list of
 * definitions to drop or of emptied datasets is not empty. Both boxes share one parent, taken from
 * the editor context of the step's document, and the deletion is not run here.
 */
#include "actions/tldeletequestions.h"

#include "document/tleditorcontext.h"
#include "operations/objectdeleteoperation.h"
#include "widgets/qzyvmessagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

bool definitionsGo(QWidget* parent, const QList<QString>& names)
{
    qzyvmessagebox_optargs::ShowQuestion options;
    // The texts are looked up under the ObjectDeleteOperation context, so changing the context or
    // the wording loses their translations.
    options.informativeText = QCoreApplication::translate(
        "ObjectDeleteOperation", "Do you also want to delete the embedded definition of these transformer(s)?");
    const QString text =
        QCoreApplication::translate("ObjectDeleteOperation",
                                    "This will remove the last instance(s) of embedded transformer(s): %0.")
            .arg(names.join(QLatin1Char(',')));
    return QZYVMessageBox::showQuestion(parent, text, options);
}

bool emptiedDatasetsGo(QWidget* parent)
{
    bool checked = false;
    qzyvmessagebox_optargs::ShowMessageBox extra;
    extra.buttonTexts.insert(QMessageBox::Yes, QCoreApplication::translate("ObjectDeleteOperation", "Delete"));
    extra.buttonTexts.insert(QMessageBox::No, QCoreApplication::translate("ObjectDeleteOperation", "Keep"));
    const QString title = QCoreApplication::translate("ObjectDeleteOperation", "Delete Empty Readers and Writers");
    const QString informative = QCoreApplication::translate(
        "ObjectDeleteOperation",
        "You have deleted the last feature type from one or more selected readers and writers. These readers and "
        "writers with no feature types will remain in the workspace.<br/><br/>Would you like to delete these "
        "readers and writers as well?");
    const auto answer = QZYVMessageBox::showMessageBox(
        parent, QMessageBox::Information, title, title, informative, QString(), QString(), QString(), QString(),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked, extra);
    // Only Yes, shown to the user as Delete, lets the datasets go; any other result keeps them.
    return answer == QMessageBox::Yes;
}

} // namespace

void TLDeleteQuestions::ask(ObjectDeleteOperation& step)
{
    TLEditorContext* context = TLEditorContext::of(&step.superDoc());
    QWidget* parent = context ? context->messageParent() : nullptr;
    // A refusal is the only answer passed on here, so agreeing leaves the step as it came; the
    // dataset answer below is set either way.
    if (!step.definitionsToDrop().isEmpty() && !definitionsGo(parent, step.definitionsToDrop()))
        step.keepDefinitions();
    if (!step.datasetsEmptied().isEmpty())
        step.setRemoveEmptiedDatasets(emptiedDatasetsGo(parent));
}
