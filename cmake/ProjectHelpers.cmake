# project_library(<name> [EXCLUDE <file>...] [DEPS <target>...])
# A static library of every .cpp file in the current source folder; an
# interface library while the folder has no sources yet.
function(project_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# project_dll(<name> SOURCES <file>... DEF <file> [DEPS <target>...])
# A DLL named exactly <name>.dll whose exports the .def file lists without
# decoration in both builds.
function(project_dll name)
    cmake_parse_arguments(ARG "" "DEF" "SOURCES;DEPS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES} ${ARG_DEF})
    set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -Wl,--kill-at)
endfunction()

# ctest's limit on one GoogleTest test, in seconds; the test programs see it
# as PROJECT_TEST_TIMEOUT_SECONDS, to keep what a test does inside it.
set(PROJECT_TEST_TIMEOUT 300)
# Every test that may use the scratch areas shared by all test processes
# requires this fixture; its clean-up (tests/cleanup) runs after them all.
set(PROJECT_TEST_SCRATCH_FIXTURE test_scratch_areas)

# project_test(<name> [DEPS <target>...] [PROPERTIES <prop> <value>...])
# One GoogleTest program of every .cpp file in the current source folder; its
# tests are listed under the emulator when ctest starts.
function(project_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE PROJECT_TEST_TIMEOUT_SECONDS=${PROJECT_TEST_TIMEOUT})
    gtest_discover_tests(${name}
        TEST_PREFIX "${name}."
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES TIMEOUT ${PROJECT_TEST_TIMEOUT} FIXTURES_REQUIRED ${PROJECT_TEST_SCRATCH_FIXTURE}
            ${ARG_PROPERTIES})
endfunction()

# project_import_library(<name> DLL <dll target> DEF <file>)
# The library that programs link to call a project_dll at load time. On i686
# the linker's own import library drops the stdcall decoration that callers'
# references carry, so there it is made with dlltool, which keeps the decorated
# symbols and imports the plain names.
function(project_import_library name)
    cmake_parse_arguments(ARG "" "DLL;DEF" "" ${ARGN})
    add_library(${name} INTERFACE)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(implib ${CMAKE_CURRENT_BINARY_DIR}/${ARG_DLL}_stdcall.dll.a)
        add_custom_command(OUTPUT ${implib}
            COMMAND ${CMAKE_DLLTOOL} -d ${ARG_DEF} -l ${implib} -D ${ARG_DLL}.dll -k
            DEPENDS ${ARG_DEF}
            VERBATIM)
        add_custom_target(${name}_file DEPENDS ${implib})
        target_link_libraries(${name} INTERFACE ${implib})
        add_dependencies(${name} ${name}_file ${ARG_DLL})
    else()
        target_link_libraries(${name} INTERFACE ${ARG_DLL})
    endif()
endfunction()

# project_bench(<name> [DEPS <target>...])
# One benchmark program (bench_<name>.exe) of every .cpp file in the current
# source folder; tools/bench.sh runs every such program.
function(project_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(bench_${name} ${sources})
    target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} bench_support)
endfunction()
