# Helpers shared by every CMakeLists of the project.

# qv_add_tests(<name> SOURCES <files...> LIBS <targets...> [SHARDS <n>])
# One test program per area.  By default ctest runs it in n shards (one
# process each, GoogleTest's sharding; 2 unless given), so the cost of
# starting a program is paid a few times instead of once per test: under
# the sanitizers that start-up was most of the suite's time.  With
# -DQV_TEST_EACH_CASE=ON every TEST() becomes its own ctest test instead
# (discovered when ctest runs), which isolates each case in a process.
option(QV_TEST_EACH_CASE "Register every test case as its own ctest test" OFF)
# The programs whose shards run longest, with a rough cost (seconds of their
# longest shard under the sanitizers, measured on a cold run): ctest starts
# the costliest first, so that on a machine of two cores a long shard does
# not start last and run alone (a cold CI folder has no costs of its own; a
# folder that ran ctest before keeps measured costs, which take over).
# qv_files_tests holds the DXF of 33,000 blocks, 137 s of its shard.
set(QV_TEST_COSTS qv_files_tests=180 qv_sheets_tests=80 qv_engine_api_tests=70 qv_shell_tests=55
    qv_utility_tests=50 qv_engine_document_tests=50 qv_engine_dwg_tests=45 qv_detail_tests=40 qv_print_tests=40
    qv_solid_tests=35 qv_standard_tests=35 qv_aids_tests=25 qv_engine_exchange_tests=20)
# The libraries outside the project whose caches live until the process
# ends, for the leak checker of sanitized test runs.
set(QV_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.txt)

# The test cases of a program that only hand the program's files to other
# programs (the DWG oracles, ezdxf, LibreCAD, poppler, qpdf) and compare
# what they say: program=GoogleTest filter patterns (":" between them).
# They run as an entry of their own, NAME.peers, labelled oracle, and the
# shards leave them out; ./test runs label oracle in its Release pass only
# (the files are the same bytes in both builds, and most of the time is
# the other program's).  Cases that read other programs' files through the
# program's own readers stay in the shards: the sanitizers check those reads.
set(QV_PEER_TESTS
    "qv_engine_dwg_tests=DwgExportPeers.OneLine*:DwgExportPeers.Pictures*:DwgExportPeers.EveryKind*:\
DwgExportOracle.EveryVersionPassesTheAudit:DwgExportOracle.AnotherProgramRendersTheExport:DwgExportOracle.Ezdxf*:\
DwgExportOracle.DimensionsAndLeadersPassTheAudit*:LongTextWriters.DxfRunsReadByAnotherReader:\
LongTextWriters.DxfMultiLineTextReadByAnotherReader"
    "qv_engine_api_tests=TextVersions.*"
    "qv_engine_exchange_tests=DwgR12File.ViewportsReadInLibreDwgWithTheirView:\
DwgR12File.EveryRecordKindReadsInLibreDwgWithoutErrors:DwgR12File.R12DxfViewportsReadInEzdxfWithTheirView"
    "qv_engine_api_tests=ExchangeMatrix.*"
    "qv_files_tests=DxfWriterTexts.IndependentReaderSeesTheJapaneseTexts:\
DxfSettingsLayer.AnIndependentReaderSeesTheLayerHidden:DxfInterchange.OtherProgramsReadOurFiles"
    "qv_engine_api_tests=FeatureMatrix.*")
# Test cases that run a second time, as an entry of their own (NAME.elsewhere),
# with the temporary folder (TMPDIR) and HOME in other places, deeper and
# with a blank in their names: what they compare must not depend on where a
# machine keeps its files (program=GoogleTest filter).  Both passes of
# ./test run the cases themselves, so the second run is one ./test makes in
# one pass (label one-pass).
set(QV_ELSEWHERE_TESTS "qv_engine_api_tests=OpenSaveDigests.*")
function(qv_add_tests name)
    if(NOT QV_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS" ${ARGN})
    if(NOT T_SHARDS)
        set(T_SHARDS 2)
    endif()
    # The one object of a test program that holds the source and build paths.
    set(dirs_file ${CMAKE_BINARY_DIR}/generated/qv_test_dirs.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/test_dirs.cpp.in ${dirs_file} @ONLY)
    add_executable(${name} ${T_SOURCES} ${dirs_file})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    # No fuzz target links a test program (see the top CMakeLists).
    set_target_properties(${name} PROPERTIES QV_NO_FUZZ_COVERAGE ON)
    # The test programs' own optimisation (QV_TEST_OPT, e.g. -O1 in the
    # Release pass of ./test): the libraries they test keep the build's.
    if(QV_TEST_OPT)
        target_compile_options(${name} PRIVATE ${QV_TEST_OPT})
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 reports out-of-bounds copies inside std::string when tests
        # build strings from literals at -O2 (libstdc++ false positives,
        # fixed in GCC 13); the program's own code keeps the warnings.
        target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
    # GoogleTest's headers are most of a test file's compile time: parse
    # them once for all test programs of the program's library and once for
    # those of the engine's, in a header made by a target of nothing but
    # that library (a header carries the macros it was made with, so a
    # program's own definitions must not go into it); other programs make
    # their own.
    set(pch_headers <gtest/gtest.h> <string> <vector> <cstring> <cstdint> <memory>
                    "${PROJECT_SOURCE_DIR}/cmake/test_dirs.h")
    set(pch_library)
    if(qv_main IN_LIST T_LIBS)
        set(pch_library qv_main)
    elseif(qv_engine IN_LIST T_LIBS)
        set(pch_library qv_engine)
    endif()
    if(pch_library)
        set(pch_owner ${pch_library}_test_pch)
        if(NOT TARGET ${pch_owner})
            # A program like the tests (the same position-independence
            # options), which does nothing.
            set(pch_source ${CMAKE_BINARY_DIR}/generated/${pch_owner}.cpp)
            file(WRITE ${pch_source} "// The precompiled header's owner: a program that does nothing.\nint main() { return 0; }\n")
            add_executable(${pch_owner} ${pch_source})
            target_link_libraries(${pch_owner} PRIVATE ${pch_library} GTest::gtest)
            if(QV_TEST_OPT)
                target_compile_options(${pch_owner} PRIVATE ${QV_TEST_OPT})
            endif()
            target_precompile_headers(${pch_owner} PRIVATE ${pch_headers})
            set_target_properties(${pch_owner} PROPERTIES UNITY_BUILD OFF QV_NO_FUZZ_COVERAGE ON)
            if(QV_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                target_compile_options(${pch_owner} PRIVATE -fpch-preprocess)
            endif()
        endif()
        target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
        target_precompile_headers(${name} PRIVATE ${pch_headers})
    endif()
    if(QV_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -fpch-preprocess)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(QV_TEST_EACH_CASE)
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${QV_LSAN_SUPPRESSIONS}")
    else()
        set(peers)
        foreach(entry ${QV_PEER_TESTS})
            if(entry MATCHES "^${name}=(.+)$")
                set(peers ${CMAKE_MATCH_1})
            endif()
        endforeach()
        set(shard_filter)
        if(peers)
            set(shard_filter --gtest_filter=-${peers})
            add_test(NAME ${name}.peers COMMAND ${name} --gtest_brief=1 --gtest_filter=${peers}
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
            # A pattern that no longer names a case must not pass unseen.
            set_tests_properties(${name}.peers PROPERTIES LABELS oracle
                FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from"
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/test-results/${name}.peers.xml;LSAN_OPTIONS=suppressions=${QV_LSAN_SUPPRESSIONS}")
        endif()
        foreach(entry ${QV_ELSEWHERE_TESTS})
            if(entry MATCHES "^${name}=(.+)$")
                set(elsewhere "${CMAKE_BINARY_DIR}/tests/elsewhere/${name}")
                add_test(NAME ${name}.elsewhere
                         COMMAND /bin/sh -c "mkdir -p \"\$TMPDIR\" \"\$HOME\" && exec \"\$@\"" sh
                                 $<TARGET_FILE:${name}> --gtest_brief=1 --gtest_filter=${CMAKE_MATCH_1}
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
                set_tests_properties(${name}.elsewhere PROPERTIES LABELS one-pass
                    FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from"
                    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TMPDIR=${elsewhere}/another temporary folder;HOME=${elsewhere}/another home;GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/test-results/${name}.elsewhere.xml;LSAN_OPTIONS=suppressions=${QV_LSAN_SUPPRESSIONS}")
            endif()
        endforeach()
        math(EXPR last "${T_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${name}.shard${shard} COMMAND ${name} --gtest_brief=1 ${shard_filter}
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
            # Each shard's report (GoogleTest's XML) in a file of its own:
            # ./test counts the skipped cases from them (scripts/test-skips).
            # A test program that opens windows without the platform's
            # application object (which names them to the leak checker)
            # still meets the caches the font and window libraries keep.
            set_tests_properties(${name}.shard${shard} PROPERTIES ENVIRONMENT
                "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard};GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/test-results/${name}.shard${shard}.xml;LSAN_OPTIONS=suppressions=${QV_LSAN_SUPPRESSIONS}")
        endforeach()
        foreach(entry ${QV_TEST_COSTS})
            if(entry MATCHES "^${name}=([0-9]+)$")
                foreach(shard RANGE ${last})
                    set_tests_properties(${name}.shard${shard} PROPERTIES COST ${CMAKE_MATCH_1})
                endforeach()
            endif()
        endforeach()
    endif()
endfunction()

# qv_add_plugin(<name> GROUP <group> SOURCES <files...>)
# A command plug-in: a module loaded with dlopen for one command run.
# -fno-gnu-unique keeps its symbols out of the process-wide unique table so
# that dlclose really unloads it and every run starts with fresh globals.
function(qv_add_plugin name)
    cmake_parse_arguments(P "" "GROUP" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${P_SOURCES})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")  # clang makes no unique symbols
        target_compile_options(${name} PRIVATE -fno-gnu-unique)
    endif()
    target_link_libraries(${name} PRIVATE qv_plugin_sdk ${P_LIBS})
    # The fuzz targets compile the plug-ins' readers in themselves.
    set_target_properties(${name} PROPERTIES
        QV_NO_FUZZ_COVERAGE ON
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/plugins/${P_GROUP})
endfunction()
