# One library per source folder; the sources are picked up by glob so that a new topic file
# needs no edit here. The libraries are static, unless TARVOK_SHARED_LIBS makes them shared
# (the test build: fifty test programs then link the project once instead of fifty times).
option(TARVOK_SHARED_LIBS "Build the project's libraries as shared libraries" OFF)
# Each library's files are compiled a few at a time as one unit, so the headers they share are
# parsed once a batch (the sanitized libraries: 10 CPU-minutes instead of 25). The file-local
# names (anonymous namespaces, statics) of one library's files must therefore differ.
option(TARVOK_UNITY_LIBS "Compile each library's files in batches" ON)
include(${CMAKE_CURRENT_LIST_DIR}/TarvokPch.cmake)

# tarvok_library(name DIRS folders... LIBS libraries... [PCH CORE|GUI|WIDGETS])
function(tarvok_library name)
    cmake_parse_arguments(ARG "" "PCH" "DIRS;LIBS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
        list(APPEND sources ${found})
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$|\\.qrc$")
    if(NOT compiled)
        # A folder whose topics have not landed yet still gives a target to link against.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
        return()
    endif()
    if(TARVOK_SHARED_LIBS)
        add_library(${name} SHARED ${sources})
    else()
        add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${TARVOK_UNITY_LIBS})
    if(ARG_PCH)
        tarvok_precompile(${name} ${ARG_PCH})
    endif()
endfunction()
