# Fuzz targets: every fuzz/NAME_fuzz.cpp holds one LLVMFuzzerTestOneInput and has a seed corpus in
# fuzz/corpus/NAME/.
#  - With KASMON_FUZZ on (clang; ./kasmon.sh fuzz builds build-fuzz/ so), kasmon_fuzz_NAME is a
#    libFuzzer program under AddressSanitizer and UndefinedBehaviorSanitizer; kasmon_fuzzers builds
#    them all.
#  - Otherwise kasmon_fuzz_NAME_replay feeds every corpus file to the target once, as the test
#    kasmon_fuzz_NAME_replay.
file(GLOB KASMON_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
if(KASMON_FUZZ)
  add_custom_target(kasmon_fuzzers)
endif()
foreach(source ${KASMON_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  if(KASMON_FUZZ)
    add_executable(kasmon_fuzz_${name} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(kasmon_fuzz_${name} PRIVATE kasmon_sim)
    target_link_options(kasmon_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(kasmon_fuzzers kasmon_fuzz_${name})
  else()
    add_executable(kasmon_fuzz_${name}_replay ${source} fuzz/replay_main.cpp)
    target_link_libraries(kasmon_fuzz_${name}_replay PRIVATE kasmon_sim)
    kasmon_strict(kasmon_fuzz_${name}_replay)
    add_test(NAME kasmon_fuzz_${name}_replay
             COMMAND kasmon_fuzz_${name}_replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(kasmon_fuzz_${name}_replay PROPERTIES TIMEOUT 300)
  endif()
endforeach()
