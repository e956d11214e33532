#pragma once
// Preprocessor helpers of the reflection macros: a for-each over up to 340 arguments.

#define BRENMOOR_PP_PARENS ()
#define BRENMOOR_PP_EXPAND(...) \
    BRENMOOR_PP_EXPAND3(BRENMOOR_PP_EXPAND3(BRENMOOR_PP_EXPAND3(BRENMOOR_PP_EXPAND3(__VA_ARGS__))))
#define BRENMOOR_PP_EXPAND3(...) \
    BRENMOOR_PP_EXPAND2(BRENMOOR_PP_EXPAND2(BRENMOOR_PP_EXPAND2(BRENMOOR_PP_EXPAND2(__VA_ARGS__))))
#define BRENMOOR_PP_EXPAND2(...) \
    BRENMOOR_PP_EXPAND1(BRENMOOR_PP_EXPAND1(BRENMOOR_PP_EXPAND1(BRENMOOR_PP_EXPAND1(__VA_ARGS__))))
#define BRENMOOR_PP_EXPAND1(...) __VA_ARGS__

// BRENMOOR_PP_FOR_EACH(m, fixed, a, b, c) -> m(fixed, a) m(fixed, b) m(fixed, c)
#define BRENMOOR_PP_FOR_EACH(macro, fixed, ...) \
    __VA_OPT__(BRENMOOR_PP_EXPAND(BRENMOOR_PP_FOR_EACH_HELPER(macro, fixed, __VA_ARGS__)))
#define BRENMOOR_PP_FOR_EACH_HELPER(macro, fixed, a1, ...) \
    macro(fixed, a1) __VA_OPT__(BRENMOOR_PP_FOR_EACH_AGAIN BRENMOOR_PP_PARENS(macro, fixed, __VA_ARGS__))
#define BRENMOOR_PP_FOR_EACH_AGAIN() BRENMOOR_PP_FOR_EACH_HELPER
