# tarvok_add_gtest(target [SHARDS n] [TIMEOUT s] [PROPERTIES prop value...])
#
# Runs a test program as a few CTest entries, each a shard of its cases in one process,
# instead of one process per case: under the sanitizers a test process costs most of a CPU
# second before its first case (the runtime, the shared libraries, Qt's start-up), which over
# a thousand cases was a fifth of the whole test run. The shards keep a long program from
# holding up the end of a parallel run. Which cases a shard runs is googletest's own split
# (every n-th case), so a failure names its case in the output as before.
function(tarvok_add_gtest target)
    cmake_parse_arguments(ARG "" "SHARDS;TIMEOUT" "PROPERTIES" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 900)
    endif()
    if(NOT ARG_SHARDS)
        # About one shard per fifteen cases, counted from the test macros of its sources.
        get_target_property(sources ${target} SOURCES)
        set(cases 0)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.cpp$")
                if(NOT IS_ABSOLUTE "${source}")
                    set(source "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
                endif()
                file(STRINGS "${source}" macros REGEX "^(TEST|TEST_F|TEST_P)\\(")
                list(LENGTH macros n)
                math(EXPR cases "${cases} + ${n}")
            endif()
        endforeach()
        math(EXPR ARG_SHARDS "(${cases} + 14) / 15")
        if(ARG_SHARDS LESS 1)
            set(ARG_SHARDS 1)
        endif()
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        set(name ${target})
        if(ARG_SHARDS GREATER 1)
            set(name ${target}/${index})
        endif()
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
        set(environment "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
        set(properties ${ARG_PROPERTIES})
        # An ENVIRONMENT among the caller's properties is joined to the shard's.
        list(FIND properties ENVIRONMENT at)
        if(at GREATER -1)
            math(EXPR value_at "${at} + 1")
            list(GET properties ${value_at} extra)
            list(REMOVE_AT properties ${value_at} ${at})
            list(APPEND environment ${extra})
        endif()
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}"
            ${properties})
    endforeach()
endfunction()
