// The questions a user's Delete or Cut asks before its step runs, their answers set on the step: whether
// the embedded definitions of the custom transformers that lose their last instances go as well
// (ObjectDeleteOperation::keepDefinitions), and whether the readers and writers that lose their last
// feature types go as well (ObjectDeleteOperation::setRemoveEmptiedDatasets). A deletion the program
// builds asks nothing: the definitions go and the readers and writers stay.
#pragma once

class ObjectDeleteOperation;

class TLDeleteQuestions
{
public:
    // Asks what the step's deletion calls for, in that order, with the editor's parent for messages.
    static void ask(ObjectDeleteOperation& step);
};
