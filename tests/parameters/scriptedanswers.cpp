/*
 * Builds a scripted answer for one expected dialog and queues it with QZYVInteraction, either with
 * form values or with a handler to run.
 */
#include "scriptedanswers.h"

#include "widgets/qzyvinteraction.h"

#include <QDialog>

namespace paramsfixture {

void answerDialog(const QString& match, const QVariantMap& values, const QString& answer)
{
    QZYVScriptedAnswer scripted;
    scripted.match = match;
    scripted.answer = answer;
    scripted.values = values;
    QZYVInteraction::pushAnswer(scripted);
}

void answerDialogWith(const QString& match, const QString& answer, std::function<void(QDialog&)> handler)
{
    QZYVScriptedAnswer scripted;
    scripted.match = match;
    scripted.answer = answer;
    // The caller's handler returns nothing, while the queued one returns a string, so the wrapper
    // supplies it.
    scripted.handler = [handler = std::move(handler)](QDialog& dialog) {
        handler(dialog);
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

} // namespace paramsfixture
