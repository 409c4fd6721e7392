// Keyboard mnemonics of menu entries ("&Navigator" is reached with Alt+N).
#pragma once

#include <QChar>
#include <QList>
#include <QString>

class QAction;

namespace qzyv {

// The text as shown: mnemonic marks dropped, "&&" read as one ampersand.
QString withoutMnemonic(const QString& text);

// The mnemonic letter of a menu text (lower case), or a null QChar; "&&" is a literal ampersand.
QChar mnemonicOf(const QString& text);

// Gives the action a mnemonic that none of `others` uses: its own when free, else the first letter or
// digit of its text that is free. With every letter taken the text is left without a mnemonic.
void assignUniqueMnemonic(QAction* action, const QList<QAction*>& others);

} // namespace qzyv
