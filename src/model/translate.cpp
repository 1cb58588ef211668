/*
 * Keeps the translation hook in one atomic pointer that all threads share.
 */
#include "model/translate.h"

#include <atomic>

namespace soffiora {

namespace {
std::atomic<TranslateHook> installed_hook{nullptr};
}

std::string model_translate(const char* context, const char* source) {
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it.
    if (const TranslateHook hook = installed_hook.load(std::memory_order_acquire))
        return hook(context, source);
    return source;
}

void set_translate_hook(TranslateHook hook) {
    installed_hook.store(hook, std::memory_order_release);
}

} // namespace soffiora
