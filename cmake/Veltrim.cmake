# Shared build rules for the subsystem folders.

# The station folder the build lays out: the databases built from data/ land here,
# and tests read them from here.
set(VELTRIM_STATION_DIR ${CMAKE_BINARY_DIR}/station)
file(MAKE_DIRECTORY ${VELTRIM_STATION_DIR})

function(veltrim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# veltrim_add_library(name FOLDER_LIBS...) : one static library of every .cpp in the
# calling folder.
function(veltrim_add_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  veltrim_warnings(${name})
endfunction()

# veltrim_add_tests(LIBS ...) : one test program per tst_*.cpp in the calling folder.
function(veltrim_add_tests)
  cmake_parse_arguments(A "" "" "LIBS;DATA" ${ARGN})
  include(GoogleTest)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(sub ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    set(exe ${sub}_${n})
    add_executable(${exe} ${t})
    target_link_libraries(${exe} PRIVATE veltrim_test_support ${A_LIBS})
    target_compile_definitions(${exe} PRIVATE
      VELTRIM_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      VELTRIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    veltrim_warnings(${exe})
    # Tests read the databases the build lays out in the station folder.
    foreach(d veltrim_language_db veltrim_sysinfo_db ${A_DATA})
      if(TARGET ${d})
        add_dependencies(${exe} ${d})
      endif()
    endforeach()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endforeach()
endfunction()
