// What the translate prompt is opened for.
#pragma once

#include "prompter/qzyvtranslator.h"

namespace translationrunner {
constexpr TranslationPromptMode kTranslationPrompt = 1; // set up and run
constexpr TranslationPromptMode kBatchPrompt = 2; // create a batch script
} // namespace translationrunner
