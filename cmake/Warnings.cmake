# Strict warnings apply to our own targets only; third-party headers come in as SYSTEM.
# Warnings are errors only on request (scripts/build asks for it), so a plain build with another
# compiler or optimisation level still finishes.
option(SPIRE_WERROR "Treat compiler warnings as errors" OFF)

# GCC 12 at -O3 inlines std::string's operator+(const char*, std::string&&) into an insert whose
# length it cannot bound, and reports a memcpy of more than PTRDIFF_MAX bytes that can never happen
# (-Wstringop-overflow, -Wrestrict, -Warray-bounds, all pointing into char_traits.h). The content
# headers every target includes build field paths that way ("[" + std::to_string(i) + "]"), so the
# three are turned off for the configurations built at -O3 with GCC, and for nothing else: the
# -O2 and sanitizer builds of scripts/build keep them.
set(SPIRE_GCC_O3_CONFIGS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
  foreach(_spire_config IN LISTS CMAKE_CONFIGURATION_TYPES CMAKE_BUILD_TYPE)
    string(TOUPPER "${_spire_config}" _spire_upper)
    if(" ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_spire_upper}} " MATCHES " -O3 ")
      list(APPEND SPIRE_GCC_O3_CONFIGS "${_spire_config}")
    endif()
  endforeach()
  list(JOIN SPIRE_GCC_O3_CONFIGS "," SPIRE_GCC_O3_CONFIGS)
endif()

function(spire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(SPIRE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SPIRE_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every source but the first looks like a header to GCC, so a type from a source's
    # anonymous namespace held in a coroutine frame draws a warning that means nothing here.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(SPIRE_GCC_O3_CONFIGS)
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:${SPIRE_GCC_O3_CONFIGS}>:-Wno-stringop-overflow;-Wno-restrict;-Wno-array-bounds>")
  endif()
endfunction()
