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

# veltrim_add_plugin(plugin LIBRARY lib PLUGIN_SOURCES files... LIBS libs...) : a control
# library as hosts load it. The folder's other sources make the static library `lib`
# (which the tests link); the plugin sources make the Qt plugin lib<plugin>.so in
# build/plugins. The plugin keeps its own copies of the globals of what it links
# (hidden symbols, bound inside it), so a host's copies are never mixed with its own.
function(veltrim_add_plugin plugin)
  cmake_parse_arguments(A "" "LIBRARY" "PLUGIN_SOURCES;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(plugin_files)
  foreach(f ${A_PLUGIN_SOURCES})
    list(APPEND plugin_files ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  list(REMOVE_ITEM srcs ${plugin_files})

  add_library(${A_LIBRARY} STATIC ${srcs})
  target_include_directories(${A_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${A_LIBRARY} PUBLIC ${A_LIBS})
  set_target_properties(${A_LIBRARY} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  veltrim_warnings(${A_LIBRARY})

  add_library(${plugin} MODULE ${plugin_files})
  target_link_libraries(${plugin} PRIVATE ${A_LIBRARY})
  set_target_properties(${plugin} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                                             LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
  target_link_options(${plugin} PRIVATE -Wl,-Bsymbolic -Wl,--exclude-libs,ALL -Wl,--as-needed)
  if(NOT VELTRIM_SANITIZE)
    target_link_options(${plugin} PRIVATE -Wl,--no-undefined)
  endif()
  veltrim_warnings(${plugin})
endfunction()
