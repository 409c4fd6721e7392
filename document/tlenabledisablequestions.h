// The questions a user's Disable asks before its step runs, their answers set on the step: for each
// reader or writer whose last enabled feature types the step disables, an information box the user may
// choose to skip, or, for a reader that writer feature types take their schema from, a question whose No
// keeps the reader enabled (TLEnableDisableObjectOperation::keepDatasetEnabled).
#pragma once

class TLEnableDisableObjectOperation;

class TLEnableDisableQuestions
{
public:
    static void ask(TLEnableDisableObjectOperation& step);
};
