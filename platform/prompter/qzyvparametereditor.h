// Settings shared by the parameter editors of one edit: whether the transformer being edited still
// divides integers as older builds did (the editor then offers to switch it to floating-point
// division), and whether the user asked to switch every transformer of the workspace. The transformer
// edit path sets both before its dialog and reads them after it. GUI thread only.
#pragma once

#include <QString>

class QWidget;

class QZYVParameterEditor
{
public:
    static bool promptForFloatDivision;
    static bool updateAllTransformersToFloat;

    // Whether a value divides (an arithmetic value with "/"), so that the division question applies.
    static bool valueDivides(const QString& value);
    // Asks whether to switch to floating-point division: this transformer only (clears
    // promptForFloatDivision), every transformer (also sets updateAllTransformersToFloat), or keep
    // integer division (changes nothing). Answers whether the settings changed.
    static bool askFloatDivision(QWidget* parent, const QString& transformerName);
};
