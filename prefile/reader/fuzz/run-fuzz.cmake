# Builds the readers' fuzz targets with clang in a build tree of its own (BUILD=<targets, comma-separated>),
# or runs one of them over its seed corpus for a bounded number of inputs, failing on a crash, a leak, a hang
# or a sanitizer report:
#   cmake -DSOURCE=<checkout> -DBINARY=<folder> -DCLANG=<clang> -DCLANGXX=<clang++> -DBUILD=<targets> -P run-fuzz.cmake
#   cmake -DSOURCE=<checkout> -DBINARY=<folder> -DTARGET=<target> -DCORPUS=<seeds below SOURCE> -DRUNS=<n>
#         -P run-fuzz.cmake
if(BUILD)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
                -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_CXX_COMPILER=${CLANGXX} -DQOR_FUZZ=ON -DQOR_BUILD_TESTS=OFF
        RESULT_VARIABLE configured)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "the fuzz build could not be configured")
    endif()
    # Only the fuzz targets and what they link; the compiler cache serves what an earlier tree compiled.
    string(REPLACE "," ";" targets "${BUILD}")
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target ${targets} -j 3 RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "the fuzz targets could not be built")
    endif()
    return()
endif()
# Three fuzzing processes side by side, each with a scratch corpus of its own (the committed seeds stay as
# they are), share the inputs between them: RUNS in all. An input that holds a process for a minute is a
# hang; a sound one takes milliseconds, and seconds at worst on two busy cores.
math(EXPR each "(${RUNS} + 2) / 3")
# A freed block waits in the sanitizer's quarantine until 32 MB more have been freed: far more than one input
# frees, so a use after free within an input is still caught, where the default 256 MB would cycle every
# allocation through memory the cache no longer holds (a third of each input's time). Freed memory stays
# with the process rather than going back to the system and being faulted in anew. Options the caller
# gives come after these, so they win.
set(sanitizer "ASAN_OPTIONS=quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1")
if(DEFINED ENV{ASAN_OPTIONS})
    string(APPEND sanitizer ":$ENV{ASAN_OPTIONS}")
endif()
set(commands)
foreach(worker 1 2 3)
    file(REMOVE_RECURSE ${BINARY}/${TARGET}-corpus-${worker})
    file(MAKE_DIRECTORY ${BINARY}/${TARGET}-corpus-${worker} ${BINARY}/artifacts)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env ${sanitizer} ${BINARY}/bin/${TARGET} -runs=${each}
         -timeout=60 -rss_limit_mb=4096 -max_len=20000 -seed=${worker}
         -artifact_prefix=${BINARY}/artifacts/${TARGET}- ${BINARY}/${TARGET}-corpus-${worker} ${SOURCE}/${CORPUS})
endforeach()
execute_process(${commands} RESULTS_VARIABLE results)
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the reader failed on an input (${results}); see ${BINARY}/artifacts")
    endif()
endforeach()
