/*
 * Goes through the datasets a disable step would switch off and shows at most one box for each, so
 * it has to run before the step does. Nothing is asked when the super document has no main
 * document or the step disables no dataset. The step itself carries the answers; no state is kept
 * here.
 */
#include "document/tlenabledisablequestions.h"

#include "document/tleditorcontext.h"
#include "document/warnreaderusedasschemasource.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>

void TLEnableDisableQuestions::ask(TLEnableDisableObjectOperation& step)
{
    TLMainDoc* main = step.superDoc().mainDocument();
    if (!main || step.datasetsDisabled().isEmpty())
        return;
    TLEditorContext* context = TLEditorContext::of(&step.superDoc());
    // Without an editor context the boxes are shown with no parent.
    QWidget* parent = context ? context->messageParent() : nullptr;
    for (const QString& keyword : step.datasetsDisabled()) {
        const QHash<QString, QList<QString>> dependants =
            TLEnableDisableObjectOperation::featureTypesWhereReaderUsedAsSchemaSource(main, keyword);
        const bool reader = main->isReader(keyword);
        const QString kind = reader ? QCoreApplication::translate("QObject", "Reader")
                                    : QCoreApplication::translate("QObject", "Writer");
        // A reader with dependants gets the question and not the plain information box. A writer
        // with dependants would match neither branch and pass silently.
        if (reader && !dependants.isEmpty()) {
            if (warnReaderUsedAsSchemaSource(main, keyword, dependants, false, parent) == QMessageBox::No)
                step.keepDatasetEnabled(keyword);
        } else if (dependants.isEmpty()) {
            // The answer to this box is not used, so the dataset is disabled either way.
            bool checked = true;
            QZYVMessageBox::showMessageBox(
                parent, QMessageBox::Information, QCoreApplication::translate("QObject", "Disabling %1").arg(kind),
                QCoreApplication::translate("QObject", "%1 \"%2\" will be disabled")
                    .arg(kind, main->keywordDescription(keyword, true, -1)),
                QCoreApplication::translate("QObject",
                                            "%1 is automatically disabled when all its feature types are disabled.")
                    .arg(kind),
                QString(), QCoreApplication::translate("QObject", "Skip this message in the future"), QString(),
                TLEnableDisableObjectOperation::kSkipDisablingDatasetKey, QMessageBox::Ok, QMessageBox::Ok, 1,
                checked);
        }
    }
}
