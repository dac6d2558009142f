# Shared build rules for the subsystem folders.

# The station folder the build lays out: the databases built from data/ land here,
# and tests read them from here.
set(VELTRIM_STATION_DIR ${CMAKE_BINARY_DIR}/station)
file(MAKE_DIRECTORY ${VELTRIM_STATION_DIR})

function(veltrim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                         -Woverloaded-virtual -Werror
                         $<$<CXX_COMPILER_ID:GNU>:-Wlogical-op -Wduplicated-cond>)
endfunction()

# veltrim_add_library(name [CORE] LIBS ...) : one static library of every .cpp in the
# calling folder. A CORE library (and everything it links) must stay free of Qt Widgets:
# veltrim_check_core_targets() fails the build otherwise.
function(veltrim_add_library name)
  cmake_parse_arguments(A "CORE" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  veltrim_warnings(${name})
  if(A_CORE)
    set_property(GLOBAL APPEND PROPERTY VELTRIM_CORE_TARGETS ${name})
  endif()
endfunction()

# veltrim_add_subsystems(DIR... NOT_BUILT_YET DIR...) : adds src/<DIR> for each folder,
# in order. A folder the build expects (not listed as not built yet) must exist; a
# folder listed as not built yet must not, so that the list is brought up to date the
# moment the folder arrives.
function(veltrim_add_subsystems)
  cmake_parse_arguments(A "" "" "NOT_BUILT_YET" ${ARGN})
  foreach(dir ${A_UNPARSED_ARGUMENTS})
    set(path ${CMAKE_SOURCE_DIR}/${dir})
    list(FIND A_NOT_BUILT_YET ${dir} pending)
    if(pending GREATER -1)
      if(EXISTS ${path}/CMakeLists.txt)
        message(FATAL_ERROR "${dir} exists but the top CMakeLists.txt lists it as not built yet: "
                            "take it off the NOT_BUILT_YET list")
      endif()
    elseif(NOT EXISTS ${path}/CMakeLists.txt)
      message(FATAL_ERROR "${dir}/CMakeLists.txt is missing: the build expects this folder")
    else()
      add_subdirectory(${path})
    endif()
  endforeach()
endfunction()

# The libraries a target links, followed through every library it reaches.
function(_veltrim_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(imported ${t} IMPORTED)
      if(NOT imported)
        get_target_property(direct ${t} LINK_LIBRARIES)
        if(direct)
          list(APPEND deps ${direct})
        endif()
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(d ${deps})
      # $<LINK_ONLY:x> and $<TARGET_NAME_IF_EXISTS:x> still link x; other expressions
      # name no library of ours or of Qt.
      string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_NAME_IF_EXISTS):(.*)>$" "\\2" d "${d}")
      if(NOT d MATCHES "^\\$<")
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when Qt Widgets (or Qt Gui under it) reaches a core library or
# a core test.
function(veltrim_check_core_targets)
  get_property(core GLOBAL PROPERTY VELTRIM_CORE_TARGETS)
  set(forbidden "")
  foreach(q Qt6::Widgets Qt6::Gui)
    if(TARGET ${q})
      get_target_property(aliased ${q} ALIASED_TARGET)
      if(aliased)
        list(APPEND forbidden ${aliased})
      else()
        list(APPEND forbidden ${q})
      endif()
    endif()
  endforeach()
  foreach(t ${core})
    _veltrim_link_closure(${t} closure)
    foreach(q ${forbidden})
      if(q IN_LIST closure)
        message(FATAL_ERROR "${t} reaches ${q}, but core libraries and their tests link Qt "
                            "Core, Network and Sql only: move that code into a _ui library")
      endif()
    endforeach()
  endforeach()
endfunction()

# veltrim_check_apart(target... REASON text) : fails the configuration when one of the
# targets reaches another of them.
function(veltrim_check_apart)
  cmake_parse_arguments(A "" "REASON" "" ${ARGN})
  string(JOIN ", " names ${A_UNPARSED_ARGUMENTS})
  foreach(t ${A_UNPARSED_ARGUMENTS})
    if(NOT TARGET ${t})
      message(FATAL_ERROR "veltrim_check_apart names ${t}, which is no target")
    endif()
    _veltrim_link_closure(${t} closure)
    foreach(other ${A_UNPARSED_ARGUMENTS})
      if(NOT other STREQUAL t AND other IN_LIST closure)
        message(FATAL_ERROR "${t} reaches ${other}, but none of ${names} may link "
                            "another: ${A_REASON}")
      endif()
    endforeach()
  endforeach()
endfunction()

# veltrim_check_unlinked(TARGETS target... LIBS lib... REASON text) : fails the
# configuration when one of the targets reaches one of the libraries.
function(veltrim_check_unlinked)
  cmake_parse_arguments(A "" "REASON" "TARGETS;LIBS" ${ARGN})
  foreach(t ${A_TARGETS})
    if(NOT TARGET ${t})
      message(FATAL_ERROR "veltrim_check_unlinked names ${t}, which is no target")
    endif()
    _veltrim_link_closure(${t} closure)
    foreach(lib ${A_LIBS})
      if(lib IN_LIST closure)
        message(FATAL_ERROR "${t} reaches ${lib}: ${A_REASON}")
      endif()
    endforeach()
  endforeach()
endfunction()

# veltrim_add_tests([UI] LIBS ... [DATA ...] [WIDGETS tst_... [UI_LIBS ...]]
#                   [ONE_AT_A_TIME tst_...]) : one test program per tst_*.cpp in the calling
# folder. Tests named in WIDGETS (every test, with UI: the folder of a widget library) run
# under a widget application and link UI_LIBS too; the others run under a core
# application, and they may not link widgets. The cases of a program named in
# ONE_AT_A_TIME never run beside each other (they bind fixed ports).
function(veltrim_add_tests)
  cmake_parse_arguments(A "UI" "" "LIBS;DATA;WIDGETS;UI_LIBS;ONE_AT_A_TIME" ${ARGN})
  include(GoogleTest)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(sub ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(w ${A_WIDGETS})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${w}.cpp)
      message(FATAL_ERROR "WIDGETS names ${w}, which has no ${w}.cpp here")
    endif()
  endforeach()
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    set(exe ${sub}_${n})
    add_executable(${exe} ${t})
    if(A_UI OR n IN_LIST A_WIDGETS)
      target_link_libraries(${exe} PRIVATE veltrim_test_main_ui ${A_LIBS} ${A_UI_LIBS})
    else()
      target_link_libraries(${exe} PRIVATE veltrim_test_main ${A_LIBS})
      set_property(GLOBAL APPEND PROPERTY VELTRIM_CORE_TARGETS ${exe})
    endif()
    target_compile_definitions(${exe} PRIVATE
      VELTRIM_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      VELTRIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    veltrim_warnings(${exe})
    # Tests read the databases the build lays out in the station folder.
    foreach(d veltrim_language_db veltrim_sysinfo_db ${A_DATA})
      add_dependencies(${exe} ${d})
    endforeach()
    set(lock "")
    if(n IN_LIST A_ONE_AT_A_TIME)
      set(lock RESOURCE_LOCK ${exe})
    endif()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${lock})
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
