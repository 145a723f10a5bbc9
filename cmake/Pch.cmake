# Precompiled headers. Nearly every one of the build's compile steps parses the same Qt, GoogleTest and
# platform headers again; three small donor targets compile them once each, and every library, program and
# test reuses one donor's result. A compiler takes a precompiled header only where the macros it was made
# with are defined alike, so each donor defines the least that its users all define: the core one (Qt Core,
# no implicit casts) serves every library and program, the widgets one those that compile against Qt Widgets,
# the tests' one every test (which all reach Qt Widgets, GoogleTest and GoogleMock through PlatformTesting).

set(qor_pch_core
    <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <stdexcept> <string> <utility>
    <variant> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QRegularExpression> <QString> <QStringList> <QStringView> <QVariant>
    <platform/ContextKeys.h> <platform/Currency.h> <platform/Dates.h> <platform/Error.h>
    <platform/Installation.h> <platform/Money.h> <platform/Paths.h> <platform/Settings.h> <platform/Value.h>
    <platform/db/Database.h> <platform/db/DatabaseError.h> <platform/db/FieldDef.h> <platform/db/Recordset.h>
    <platform/db/Statement.h> <platform/db/Transaction.h>)
set(qor_pch_widgets
    ${qor_pch_core}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QHeaderView>
    <QKeyEvent> <QLabel> <QLineEdit> <QPlainTextEdit> <QPushButton> <QRadioButton> <QStyle> <QTabWidget>
    <QTreeWidget> <QVBoxLayout> <QWidget>
    <platform/ui/Dialogs.h> <platform/ui/Guard.h> <platform/ui/Keys.h> <platform/ui/Ui.h>)
set(qor_pch_tests
    ${qor_pch_widgets}
    <gtest/gtest.h> <gmock/gmock.h> <QTemporaryDir>)

# qor_pch_donor(<name> HEADERS ... LIBS ... [DEFINITIONS ...])
function(qor_pch_donor name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;DEFINITIONS" ${ARGN})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchDonor.cpp)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    # -Wpedantic changes the predefined macros, and those must agree too.
    target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    set_target_properties(${name} PROPERTIES
        CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/pch-afresh.sh;${CMAKE_CXX_COMPILER_LAUNCHER}")
    # The compiler cache takes a clang header only without the time it was made.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# qor_pch_reuse(<target> code|tests): recorded by the helpers of Qor.cmake, applied by qor_pch_apply.
function(qor_pch_reuse target kind)
    set_property(GLOBAL APPEND PROPERTY QOR_PCH_USERS ${target}:${kind})
endfunction()

# Whether <target> compiles with the usage requirements of <wanted>: linked directly, in any way, or through
# the public links of what it links.
function(qor_pch_reaches target wanted result)
    set(found FALSE)
    set(seen "")
    get_target_property(queue ${target} LINK_LIBRARIES)
    while(queue)
        list(POP_FRONT queue item)
        if(item STREQUAL wanted)
            set(found TRUE)
            break()
        endif()
        if(NOT TARGET "${item}" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
        if(next)
            list(APPEND queue ${next})
        endif()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Called once, after every folder has declared its targets and their links.
function(qor_pch_apply)
    if(NOT QOR_PCH)
        return()
    endif()
    set(no_casts QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    qor_pch_donor(qor_pch_core HEADERS ${qor_pch_core} LIBS Qt6::Core DEFINITIONS ${no_casts})
    qor_pch_donor(qor_pch_widgets HEADERS ${qor_pch_widgets} LIBS Qt6::Widgets DEFINITIONS ${no_casts})
    if(QOR_BUILD_TESTS)
        qor_pch_donor(qor_pch_tests HEADERS ${qor_pch_tests} LIBS Qt6::Widgets GTest::gtest GTest::gmock)
    endif()
    get_property(users GLOBAL PROPERTY QOR_PCH_USERS)
    foreach(user IN LISTS users)
        string(REPLACE ":" ";" user ${user})
        list(GET user 0 target)
        list(GET user 1 kind)
        if(kind STREQUAL "tests")
            set(donor qor_pch_tests)
        else()
            qor_pch_reaches(${target} Qt6::Widgets widgets)
            if(widgets)
                set(donor qor_pch_widgets)
            else()
                set(donor qor_pch_core)
            endif()
        endif()
        target_precompile_headers(${target} REUSE_FROM ${donor})
    endforeach()
endfunction()
