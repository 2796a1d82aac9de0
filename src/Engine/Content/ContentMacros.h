/*
 * Applies a macro to each item of an argument list and builds unique identifiers. A macro cannot
 * expand itself recursively, so the list is processed by scanning the text repeatedly, with one
 * item peeled off per scan.
 */
#pragma once

// Preprocessor helpers for the registration macros: SPIRE_FOR_EACH_ARG(m, a, x, y, z) expands to
// m(a, x) m(a, y) m(a, z). Handles up to 256 items.

#define SPIRE_DETAIL_PARENS ()
// The nested levels exist just to multiply the number of scans; the innermost one passes its text
// through unchanged.
#define SPIRE_DETAIL_EXPAND(...)                                                                                       \
    SPIRE_DETAIL_EXPAND3(SPIRE_DETAIL_EXPAND3(SPIRE_DETAIL_EXPAND3(SPIRE_DETAIL_EXPAND3(__VA_ARGS__))))
#define SPIRE_DETAIL_EXPAND3(...)                                                                                      \
    SPIRE_DETAIL_EXPAND2(SPIRE_DETAIL_EXPAND2(SPIRE_DETAIL_EXPAND2(SPIRE_DETAIL_EXPAND2(__VA_ARGS__))))
#define SPIRE_DETAIL_EXPAND2(...)                                                                                      \
    SPIRE_DETAIL_EXPAND1(SPIRE_DETAIL_EXPAND1(SPIRE_DETAIL_EXPAND1(SPIRE_DETAIL_EXPAND1(__VA_ARGS__))))
#define SPIRE_DETAIL_EXPAND1(...) __VA_ARGS__

// An empty list expands to nothing, because __VA_OPT__ drops the whole call.
#define SPIRE_FOR_EACH_ARG(macro, arg, ...)                                                                            \
    __VA_OPT__(SPIRE_DETAIL_EXPAND(SPIRE_DETAIL_FOR_EACH_HELPER(macro, arg, __VA_ARGS__)))
// The AGAIN name is not yet followed by a literal "()", so it stays unexpanded until the next
// scan, where the helper may be used again.
#define SPIRE_DETAIL_FOR_EACH_HELPER(macro, arg, first, ...)                                                           \
    macro(arg, first) __VA_OPT__(SPIRE_DETAIL_FOR_EACH_AGAIN SPIRE_DETAIL_PARENS(macro, arg, __VA_ARGS__))
#define SPIRE_DETAIL_FOR_EACH_AGAIN() SPIRE_DETAIL_FOR_EACH_HELPER

#define SPIRE_DETAIL_CONCAT2(a, b) a##b
// The extra step expands __COUNTER__ before ## pastes it; pasting directly would join the literal
// name.
#define SPIRE_DETAIL_CONCAT(a, b) SPIRE_DETAIL_CONCAT2(a, b)
#define SPIRE_DETAIL_UNIQUE(prefix) SPIRE_DETAIL_CONCAT(prefix, __COUNTER__)
