/*
 * Turns a QZYVAction into a separator through Qt's separator flag.
 */
#include "widgets/qzyvseparatoraction.h"

QZYVSeparatorAction::QZYVSeparatorAction(QObject* parent) : QZYVAction(QStringLiteral("separator"), parent)
{
    setSeparator(true);
}

#include "moc_qzyvseparatoraction.cpp"
