# SQLCipher: the amalgamation that tools/setup-deps.sh builds from Debian's source package into the user's
# cache, compiled here into the static library SqlCipher with the definitions its configure chose. The
# version here is the one that script builds.

set(QOR_SQLCIPHER_VERSION 4.6.1-2)
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(qor_user_cache "$ENV{XDG_CACHE_HOME}")
else()
    set(qor_user_cache "$ENV{HOME}/.cache")
endif()
set(QOR_SQLCIPHER_DIR "${qor_user_cache}/qor/sqlcipher-${QOR_SQLCIPHER_VERSION}/amalgamation"
    CACHE PATH "The SQLCipher amalgamation (sqlite3.c, sqlite3.h, sqlite_cfg.h, definitions)")
if(NOT EXISTS "${QOR_SQLCIPHER_DIR}/sqlite3.c" OR NOT EXISTS "${QOR_SQLCIPHER_DIR}/definitions")
    message(FATAL_ERROR "SQLCipher ${QOR_SQLCIPHER_VERSION} not found in ${QOR_SQLCIPHER_DIR}: "
                        "run tools/setup-deps.sh first.")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QOR_SQLCIPHER_DIR}/definitions")
file(STRINGS "${QOR_SQLCIPHER_DIR}/definitions" qor_sqlcipher_definitions)
list(TRANSFORM qor_sqlcipher_definitions REPLACE "^-D" "")

find_package(Threads REQUIRED)
add_library(SqlCipher STATIC "${QOR_SQLCIPHER_DIR}/sqlite3.c")
# Linked into shared libraries. Optimised and without debug information in every build type, since the
# engine is not what is debugged here (the sanitizers still instrument it); without debug information the
# compiler cache also serves its object to every checkout and build folder.
set_target_properties(SqlCipher PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
target_compile_options(SqlCipher PRIVATE -O2 -g0)
# At -O2, GCC's object-size check misreads the engine's page balancing, which picks one of two arrays of
# page pointers by a condition and indexes it within both, and stops the program there.
if(QOR_SANITIZE AND CMAKE_C_COMPILER_ID STREQUAL "GNU")
    target_compile_options(SqlCipher PRIVATE -fno-sanitize=object-size)
endif()
# Fuzzing measures the coverage of our code; the engine's own would drown it and slow every run.
if(QOR_FUZZ)
    target_compile_options(SqlCipher PRIVATE -fno-sanitize=fuzzer-no-link)
endif()
target_compile_definitions(SqlCipher PRIVATE ${qor_sqlcipher_definitions} PUBLIC SQLITE_HAS_CODEC)
target_include_directories(SqlCipher PUBLIC "${QOR_SQLCIPHER_DIR}")
target_link_libraries(SqlCipher PUBLIC OpenSSL::Crypto Threads::Threads m)
