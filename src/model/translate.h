#pragma once
// The texts the model writes for people (a file's reason for being refused, a month's name),
// in the language the program speaks. The model has no Qt: the Qt side installs a hook at
// start-up that looks a text up in the program's translations; with none installed, every text
// is its own Italian source.

#include <string>

namespace soffiora {

// Looks `source` up in `context`; returns the translation, or the source itself when there is
// none. The hook may be called from any thread.
using TranslateHook = std::string (*)(const char* context, const char* source);

// The text shown for `source` (an Italian literal, found by the translation tools under this
// name as they find `translate`): the installed hook's answer, else the source.
std::string model_translate(const char* context, const char* source);
// Installs the hook (nullptr: none, every text its source).
void set_translate_hook(TranslateHook hook);

} // namespace soffiora
