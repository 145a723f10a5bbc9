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
endfunction()

# qor_program(<name> SOURCES ... LIBS ...)
function(qor_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    qor_pch_reuse(${name} code)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# How long a test program may run before ctest takes it for hung, unless it states a budget of its own. The
# test command runs as many programs at once as the machine has cores, so each gets about one; ordinary
# programs take up to about a minute of one core under the sanitizers (db_tests, 48 s), so a quarter of an hour
# holds even where other work leaves it a fifth of a core. Those that take longer state their own.
set(QOR_TEST_TIMEOUT 900)

# qor_one_unit(<name> <sources>): writes <name>_Unity.cpp, which includes every .cpp of <sources> by its path
# in the project, and marks those as headers. A test program's or benchmark's files share most of their
# headers, and parsing and instantiating those once instead of once per file is most of a cold build's time.
# The sources stay in the target, so that the code generator for Qt still finds the classes they declare;
# paths relative to the project let another checkout's compiler cache find the same text.
function(qor_one_unit name sources)
    set(includes "")
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
            get_filename_component(path ${source} ABSOLUTE)
            file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
            string(APPEND includes "#include \"${path}\"\n")
            set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
        endif()
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_Unity.cpp CONTENT "${includes}")
    # GCC takes an included source for a header, and warns of every test class built on a fixture of the
    # source's own anonymous namespace, as it would where a header's type reached into another file's.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_Unity.cpp PROPERTIES
        COMPILE_OPTIONS -Wno-subobject-linkage)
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
