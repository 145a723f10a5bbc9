# Helpers shared by every folder: one library per deliverable, tests beside their code, benchmarks apart.

include(${CMAKE_CURRENT_LIST_DIR}/Pch.cmake)

set(QOR_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# qor_library(<Name> [SHARED|STATIC] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(qor_library name)
    cmake_parse_arguments(ARG "STATIC" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    if(ARG_STATIC)
        add_library(${name} STATIC ${ARG_SOURCES})
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    else()
        add_library(${name} SHARED ${ARG_SOURCES})
        install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    qor_pch_reuse(${name} code)
    # A static library keeps an object per file: a program takes only the objects it calls into (a benchmark
    # the test fixtures it uses, not the tests' main), and needs to link only what those call.
    if(NOT ARG_STATIC)
        set_property(GLOBAL APPEND PROPERTY QOR_UNIT_TARGETS ${name})
    endif()
endfunction()

# qor_program(<name> SOURCES ... LIBS ...)
function(qor_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    qor_pch_reuse(${name} code)
    set_property(GLOBAL APPEND PROPERTY QOR_UNIT_TARGETS ${name})
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# How long a test program may run before ctest takes it for hung, unless it states a budget of its own. The
# test command runs as many programs at once as the machine has cores, so each gets about one; ordinary
# programs take up to about a minute of one core under the sanitizers (db_tests, 48 s), so a quarter of an hour
# holds even where other work leaves it a fifth of a core. Those that take longer state their own.
set(QOR_TEST_TIMEOUT 900)

# qor_units(<name> <sources> <files per unit> <source dir> <binary dir> <result>): writes <name>_Unity.cpp
# (or, with a number of files per unit, <name>_Unity1.cpp, <name>_Unity2.cpp, ...), each including its share
# of the .cpp files of <sources> by their path in the project, marks those as headers in <source dir>, the
# folder of the target they belong to, and returns the units written. The files of one target share most of
# their headers, and parsing and instantiating those once instead of once per file is most of a cold build's
# time. The sources stay in the target, so that the code generator for Qt still finds the classes they
# declare and the .moc files they include; paths relative to the project let another checkout's compiler
# cache find the same text.
function(qor_units name sources per_unit source_dir binary_dir result)
    set(files "")
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
            list(APPEND files ${path})
        endif()
    endforeach()
    if(NOT files)
        set(${result} "" PARENT_SCOPE)
        return()
    endif()
    set_source_files_properties(${files} DIRECTORY ${source_dir} PROPERTIES HEADER_FILE_ONLY ON)
    list(LENGTH files count)
    if(per_unit EQUAL 0 OR count LESS_EQUAL per_unit)
        set(per_unit ${count})
    endif()
    set(units "")
    set(includes "")
    set(index 0)
    foreach(path IN LISTS files)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
        string(APPEND includes "#include \"${path}\"\n")
        math(EXPR index "${index} + 1")
        math(EXPR filled "${index} % ${per_unit}")
        if(filled EQUAL 0 OR index EQUAL count)
            set(suffix "")
            if(per_unit LESS count)
                math(EXPR suffix "(${index} - 1) / ${per_unit} + 1")
            endif()
            set(unit ${binary_dir}/${name}_Unity${suffix}.cpp)
            file(CONFIGURE OUTPUT ${unit} CONTENT "${includes}")
            list(APPEND units ${unit})
            set(includes "")
        endif()
    endforeach()
    # GCC takes an included source for a header, and warns of every class built on a type of the source's
    # own anonymous namespace (a test on its file's fixture), as it would where a header's type reached into
    # another file's.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${units} DIRECTORY ${source_dir} PROPERTIES
            COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    set(${result} ${units} PARENT_SCOPE)
endfunction()

# qor_one_unit(<name> <sources>): a test program's or benchmark's files, all in <name>_Unity.cpp.
function(qor_one_unit name sources)
    qor_units(${name} "${sources}" 0 ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR} units)
endfunction()

# How many files of a library or program one combined unit holds; 0 puts them all in one. One unit per target
# is what a cold build, the build the test command makes, does cheapest: batches parse the same headers and
# instantiate the same templates once per batch. The price is an edit to one file of a large library, which
# compiles the whole library again.
set(QOR_UNIT_FILES 0)

# Called once, after every folder has added its sources to the libraries and programs (some add theirs from
# subfolders): each compiles its files in combined units. Those of one file too: a file is a header or not for
# every target of its folder, and two libraries of a folder may share one.
function(qor_units_apply)
    get_property(targets GLOBAL PROPERTY QOR_UNIT_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        get_target_property(binary_dir ${target} BINARY_DIR)
        qor_units(${target} "${sources}" ${QOR_UNIT_FILES} ${source_dir} ${binary_dir} units)
        target_sources(${target} PRIVATE ${units})
    endforeach()
endfunction()

# qor_test(<name> SOURCES ... LIBS ...): one GoogleTest program, run by ctest offscreen.
function(qor_test name)
    if(NOT QOR_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(source_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_SourceDir.cpp)
    file(CONFIGURE OUTPUT ${source_dir} CONTENT [[#include "platform/testing/TestEnvironment.h"

QString platform::test::sourceDir()
{
    return QString::fromUtf8("@CMAKE_CURRENT_SOURCE_DIR@");
}
]] @ONLY)
    qor_one_unit(${name} "${ARG_SOURCES}")
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}_Unity.cpp ${source_dir})
    target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} PlatformTesting GTest::gtest GTest::gmock)
    qor_pch_reuse(${name} tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${QOR_TEST_TIMEOUT} ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# qor_benchmark(<name> SOURCES ... LIBS ...): built and run apart from the tests.
function(qor_benchmark name)
    if(NOT QOR_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qor_one_unit(${name} "${ARG_SOURCES}")
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}_Unity.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    if(NOT TARGET benchmarks)
        add_custom_target(benchmarks)
    endif()
    add_dependencies(benchmarks ${name})
    set_property(GLOBAL APPEND PROPERTY QOR_BENCHMARKS ${name})
endfunction()

# qor_data_file(<source> [<installed name>]): read-only data, copied beside the build's programs and installed.
function(qor_data_file source)
    set(name ${ARGV1})
    if(NOT name)
        get_filename_component(name ${source} NAME)
    endif()
    configure_file(${source} ${QOR_DATA_OUTPUT_DIRECTORY}/${name} COPYONLY)
    install(FILES ${QOR_DATA_OUTPUT_DIRECTORY}/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/qor
            PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
endfunction()
