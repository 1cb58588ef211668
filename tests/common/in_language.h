#pragma once
// For a test that checks the English texts: the program speaks English while an InEnglish lives,
// and Italian again after, whatever the test does.

#include "session/language.h"

namespace soffiora::test {

struct InEnglish {
    InEnglish() { apply_language(Language::english); }
    ~InEnglish() { apply_language(Language::italian); }
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};

} // namespace soffiora::test
