// Windows shown on a screen of a given size, and what a user cannot read whole in them.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace zyvtest {

// Runs the current test function's current data row again in a program of its own whose only screen has
// `size` (the offscreen platform's screen file). In this program it answers false once the other has
// ended, its failure reported here with its output; in the other it answers true, and the test goes on
// there. `testName` is the test's name as the test program takes it ("formatdialog").
bool runsOnScreen(const QSize& size, const QString& testName);

// The parts of a shown widget a user cannot read whole: labels on one line, buttons and tool buttons
// that show text, narrower than their text needs (their texts); tool bars with commands put away behind
// their extension button ("<tool bar: N hidden>"); scroll areas that scroll sideways ("<sideways scroll
// bar>") or hide part of their contents' width ("<contents wider than their area>").
QStringList unreadableParts(const QWidget& widget);

} // namespace zyvtest
