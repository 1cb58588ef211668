#pragma once
// Names for the cases of parameterised suites, so that every case has a stable, readable name
// that ctest -R and --rerun-failed can select (the default prints the parameter's bytes).

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace soffiora::testing {

// Letters and digits kept, every other run of characters one underscore, at most 40 long.
inline std::string identifier_part(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
        if (out.size() >= 40)
            break;
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

// What a case is about: the text itself, or its name, text or input field.
template <class P> std::string_view case_subject(const P& p) {
    if constexpr (std::is_convertible_v<const P&, std::string_view>)
        return p;
    else if constexpr (requires { std::string_view(p.name); })
        return p.name;
    else if constexpr (requires { std::string_view(p.text); })
        return p.text;
    else if constexpr (requires { std::string_view(p.given); })
        return p.given;
    else if constexpr (requires { std::string_view(p.html); })
        return p.html;
    else if constexpr (requires { std::string_view(p.quantity); })
        return p.quantity;
    else
        return {};
}

// A case's own name when it is one already ("no_result"); otherwise its position and a readable
// form of what it is about ("c03_results_name_3").
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        const std::string_view subject = case_subject(info.param);
        const std::string part = identifier_part(subject);
        if (!part.empty() && part == subject)
            return part;
        std::string name = "c" + std::to_string(info.index);
        if (!part.empty())
            name += "_" + part;
        return name;
    }
};

} // namespace soffiora::testing
