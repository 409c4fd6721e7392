// Scripted answers for the parameter dialogs of these tests: the next dialog whose title or text holds
// `match` is answered, with the form's values set first or a handler run on the dialog first.
#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QDialog;

namespace paramsfixture {

void answerDialog(const QString& match, const QVariantMap& values, const QString& answer = QStringLiteral("Ok"));
void answerDialogWith(const QString& match, const QString& answer, std::function<void(QDialog&)> handler);

} // namespace paramsfixture
