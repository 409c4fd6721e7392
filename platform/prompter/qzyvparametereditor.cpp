/*
 * Tells whether the integer-division question applies to a value, puts it to the user and records
 * the answer in two static flags. Agreeing clears the prompt flag, and the choice for all
 * transformers also raises the second one.
 */
#include "prompter/qzyvparametereditor.h"

#include "widgets/qzyvmessagebox.h"

#include <QPushButton>

bool QZYVParameterEditor::promptForFloatDivision = false;
bool QZYVParameterEditor::updateAllTransformersToFloat = false;

bool QZYVParameterEditor::valueDivides(const QString& value)
{
    // A plain text test: "@Evaluate(1/2)" qualifies, whereas "a/b" without the marker, such as a
    // path, does not.
    return value.contains(QLatin1String("@Evaluate(")) && value.contains(QLatin1Char('/'));
}

bool QZYVParameterEditor::askFloatDivision(QWidget* parent, const QString& transformerName)
{
    QZYVMessageBox box(QMessageBox::Question, QObject::tr("Division"),
                       QObject::tr("'%1' was made by a build in which dividing two integers gave an integer. Switch it to "
                            "floating-point division?")
                           .arg(transformerName),
                       QMessageBox::NoButton, 0, parent);
    QPushButton* one = box.addButton(QObject::tr("Update This Transformer"), QMessageBox::YesRole);
    QPushButton* all = box.addButton(QObject::tr("Update All Transformers"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QObject::tr("Keep Integer Division"), QMessageBox::RejectRole);
    // Enter keeps integer division. Closing the box without picking one of the two update buttons
    // also ends in false, with both flags untouched.
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() == one) {
        promptForFloatDivision = false;
        return true;
    }
    if (box.clickedButton() == all) {
        promptForFloatDivision = false;
        updateAllTransformersToFloat = true;
        return true;
    }
    return false;
}
