# Helpers shared by every CMakeLists of the suite.

# Dependency order of the platform stand-ins: a library may only use the ones before it.
set(ZYV_PLATFORM_ORDER
  toolkit localhttp util python uicore log telemetry resources docking server
  params connections xformdef catalogue widgets wsmodel signin prompter xformview engine ipc viewer
  assistantchat options serverclient)

# The editor's libraries, above the platform's in the same sense, each with its folders. The condition
# expressions are the one exception: params reads conditions with them, so they come before params.
set(ZYV_EDITOR_ORDER validation trellan modrake hastrel launchers)
set(ZYV_FOLDERS_condexpr condexpr)
set(ZYV_FOLDERS_validation validation)
set(ZYV_FOLDERS_trellan app document operations canvas navigator mainwindow commands run actions parameters
  editors dialogs gallery componentindex compare assistant)
set(ZYV_FOLDERS_modrake definitioneditor)
set(ZYV_FOLDERS_hastrel translationrunner)
set(ZYV_FOLDERS_launchers launchers)
# The whole order, lowest first: the configure step refuses a source that includes a header of a library
# after its own (cmake/includeorder.cmake).
set(ZYV_LIBRARY_ORDER ${ZYV_PLATFORM_ORDER})
list(FIND ZYV_LIBRARY_ORDER params _params_at)
list(INSERT ZYV_LIBRARY_ORDER ${_params_at} condexpr)
list(APPEND ZYV_LIBRARY_ORDER ${ZYV_EDITOR_ORDER})
include(${CMAKE_CURRENT_LIST_DIR}/includeorder.cmake)

# Precompiled header: shared by every target through zyv_pch. Off while a compiler cache is in use, since the
# cache cannot serve a header precompiled in another folder (ZYV_PCH overrides either way).
function(zyv_use_pch target)
  if(ZYV_PCH)
    target_precompile_headers(${target} REUSE_FROM zyv_pch)
  endif()
endfunction()

# moc through a wrapper that leaves out the compiler's and Qt's include folders and reads the list of Qt's
# QObject and gadget classes instead (see mocwrap.sh.in).
function(zyv_configure_moc)
  get_target_property(_moc Qt6::moc IMPORTED_LOCATION)
  if(NOT _moc)
    return()
  endif()
  set(_cases)
  foreach(_dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    string(APPEND _cases "    -I${_dir}) ;;\n")
  endforeach()
  # Qt's own folders: the header root (QtCore, QtWidgets, … below it) and the platform definitions.
  set(ZYV_MOC_QT_CLASSES "")
  get_target_property(_qtdirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(_platformdirs)
  if(TARGET Qt6::Platform)
    get_target_property(_platformdirs Qt6::Platform INTERFACE_INCLUDE_DIRECTORIES)
  endif()
  list(APPEND _qtdirs ${_platformdirs})
  list(REMOVE_DUPLICATES _qtdirs)
  set(_root "")
  foreach(_dir ${_qtdirs})
    get_filename_component(_name ${_dir} NAME)
    if(_name STREQUAL "qt6" AND EXISTS ${_dir}/QtCore/qobject.h)
      set(_root ${_dir})
    endif()
  endforeach()
  if(_root)
    # Every moc output depends on the list: it is replaced only when its contents change, so that running
    # the configure step again does not make moc run again for every header.
    set(_classes ${CMAKE_BINARY_DIR}/moc_qtclasses.h)
    execute_process(COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/mocqtclasses.sh ${_root}
      OUTPUT_FILE ${_classes}.new RESULT_VARIABLE _rc)
    file(SIZE ${_classes}.new _size)
    if(_rc EQUAL 0 AND _size GREATER 1000)
      configure_file(${_classes}.new ${_classes} COPYONLY)
      set(ZYV_MOC_QT_CLASSES ${_classes})
      string(APPEND _cases "    -I${_root}|-I${_root}/*) ;;\n")
      foreach(_dir ${_platformdirs})
        if(NOT _dir STREQUAL _root)
          string(APPEND _cases "    -I${_dir}) ;;\n")
        endif()
      endforeach()
    endif()
  endif()
  set(ZYV_MOC_REAL ${_moc})
  string(REGEX REPLACE "\n$" "" ZYV_MOC_DROP_CASES "${_cases}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/mocwrap.sh.in ${CMAKE_BINARY_DIR}/mocwrap.sh
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
    @ONLY)
  set(ZYV_MOC_WRAPPER ${CMAKE_BINARY_DIR}/mocwrap.sh PARENT_SCOPE)
endfunction()

function(zyv_target_defaults target)
  if(ZYV_MOC_WRAPPER)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZYV_MOC_WRAPPER})
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  # Unity batches include their sources by absolute path, so __FILE__ (in every test macro) would name the
  # clone's folder and no other clone could reuse the compiled batch; file names are kept relative instead.
  target_compile_options(${target} PRIVATE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
  # Release builds keep their assertions: they guard the model's invariants.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-UNDEBUG>)
endfunction()

# Collects the sources of folders, leaving out program entry points (*main.cpp).
function(zyv_collect_sources out)
  set(_all)
  foreach(_dir ${ARGN})
    file(GLOB _files CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp ${CMAKE_SOURCE_DIR}/${_dir}/*.h ${CMAKE_SOURCE_DIR}/${_dir}/*.qrc)
    list(APPEND _all ${_files})
  endforeach()
  list(FILTER _all EXCLUDE REGEX "main\\.cpp$")
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# zyv_library(NAME name DIRS dir... DEPS lib...): a static library of the sources of the folders, built in
# unity batches unless ZYV_UNITY is off.
function(zyv_library)
  cmake_parse_arguments(A "UNITY" "NAME" "DIRS;DEPS" ${ARGN})
  zyv_collect_sources(_src ${A_DIRS})
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  endif()
  add_library(${A_NAME} STATIC ${_src})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} Qt6::Core)
  zyv_use_pch(${A_NAME})
  zyv_target_defaults(${A_NAME})
  if(ZYV_UNITY)
    zyv_unity(${A_NAME} ${ZYV_UNITY_BATCH_FILES})
  endif()
endfunction()

# zyv_unity(target size): compiles the target's sources in batches of `size`, one generated file per batch that
# includes its sources by their path below the source tree ("canvas/tlcanvas.cpp"), found through the
# target's include path. CMake's own unity files name the sources by absolute path: a clone in another
# folder then has different batch files, and the compiler cache can serve it only after running the
# preprocessor on every batch; with relative names the cache answers from the files' hashes alone. The batches
# are written once the folder's CMakeLists is read, so that sources marked SKIP_UNITY_BUILD_INCLUSION after
# the target was made stay out; a batch file is rewritten only when its list changes.
function(zyv_unity target size)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _zyv_write_unity [[${target}]] [[${size}]])")
endfunction()

function(_zyv_write_unity target size)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_bindir ${target} BINARY_DIR)
  set(_batch "")
  set(_count 0)
  set(_index 0)
  set(_members "")
  set(_batches "")
  foreach(_src ${_sources})
    if(NOT _src MATCHES "\\.(cpp|cxx|cc)$")
      continue()
    endif()
    get_filename_component(_abs ${_src} ABSOLUTE)
    get_source_file_property(_skip ${_abs} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_generated ${_abs} GENERATED)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_abs})
    if(_skip OR _generated OR _rel MATCHES "^\\.\\.")
      continue()
    endif()
    string(APPEND _batch "#include \"${_rel}\"\n")
    list(APPEND _members ${_abs})
    math(EXPR _count "${_count} + 1")
    if(_count EQUAL size)
      set(_file ${_bindir}/zyv_unity/${target}_${_index}.cxx)
      file(CONFIGURE OUTPUT ${_file} CONTENT "${_batch}" @ONLY)
      list(APPEND _batches ${_file})
      set(_batch "")
      set(_count 0)
      math(EXPR _index "${_index} + 1")
    endif()
  endforeach()
  if(_count GREATER 0)
    set(_file ${_bindir}/zyv_unity/${target}_${_index}.cxx)
    file(CONFIGURE OUTPUT ${_file} CONTENT "${_batch}" @ONLY)
    list(APPEND _batches ${_file})
  endif()
  if(_members)
    # Still sources of the target, so that moc sees them, but compiled only through their batch.
    set_source_files_properties(${_members} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${_batches})
  endif()
endfunction()

# A platform stand-in: platform/<name>/ becomes the library zyv_<name>.
function(zyv_platform_library name)
  cmake_parse_arguments(A "UNITY" "" "DEPS" ${ARGN})
  set(_unity)
  if(A_UNITY)
    set(_unity UNITY)
  endif()
  zyv_library(NAME zyv_${name} DIRS platform/${name} DEPS ${A_DEPS} ${_unity})
endfunction()

# zyv_program(NAME name SOURCES file... DEPS lib...)
function(zyv_program)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} Qt6::Core)
  zyv_use_pch(${A_NAME})
  zyv_target_defaults(${A_NAME})
endfunction()

# zyv_fuzz_target(NAME name SOURCE file INSTRUMENT lib... LINK lib...): a libFuzzer program, built only with
# clang and -DZYV_FUZZ=ON. The libraries under test are compiled with the fuzzer's coverage and
# AddressSanitizer (instrumented code cannot share the suite's precompiled header).
function(zyv_fuzz_target)
  cmake_parse_arguments(A "" "NAME;SOURCE" "INSTRUMENT;LINK" ${ARGN})
  if(NOT (ZYV_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    return()
  endif()
  foreach(_lib ${A_INSTRUMENT})
    set_target_properties(${_lib} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    target_compile_options(${_lib} PRIVATE -fsanitize=fuzzer-no-link,address)
  endforeach()
  add_executable(${A_NAME} ${CMAKE_SOURCE_DIR}/${A_SOURCE})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINK})
  target_compile_options(${A_NAME} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer,address)
  zyv_target_defaults(${A_NAME})
endfunction()

