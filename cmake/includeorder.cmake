# The include check of the libraries' order: a source of a library may include the headers of its own folders
# and of the libraries before it in the order, never of one after it. Configuring fails on the first run that
# finds such an include, naming every one, so that the direction holds from then on.
#
# zyv_check_include_order(ROOT lib...): the libraries lowest first. A library's folders (below ROOT) are
# ZYV_FOLDERS_<lib> when that is set, else platform/<lib>; an include names a header by its folder
# ("wsmodel/tldoc.h", "canvas/tlcanvas.h"). Program entry points (*main.cpp) are left out: a program uses
# whatever it links.
#
# Also runs as a script, for a tree of one's own: cmake -DROOT=<dir> -DORDER="a;b;c" -P includeorder.cmake
# (folders given as -DZYV_FOLDERS_<lib>=... where they are not platform/<lib>).
function(zyv_check_include_order root)
  set(_index 0)
  foreach(_lib ${ARGN})
    if(DEFINED ZYV_FOLDERS_${_lib})
      set(_dirs ${ZYV_FOLDERS_${_lib}})
    else()
      set(_dirs platform/${_lib})
    endif()
    foreach(_dir ${_dirs})
      get_filename_component(_key ${_dir} NAME)
      set(_pos_${_key} ${_index})
      set(_owner_${_key} ${_lib})
    endforeach()
    set(_dirs_${_index} ${_dirs})
    math(EXPR _index "${_index} + 1")
  endforeach()

  set(_errors "")
  set(_index 0)
  foreach(_lib ${ARGN})
    foreach(_dir ${_dirs_${_index}})
      file(GLOB_RECURSE _files ${root}/${_dir}/*.h ${root}/${_dir}/*.cpp)
      list(FILTER _files EXCLUDE REGEX "main\\.cpp$")
      foreach(_file ${_files})
        file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
        foreach(_line ${_lines})
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" _key "${_line}")
          if(DEFINED _pos_${_key} AND _pos_${_key} GREATER _index)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _header "${_line}")
            file(RELATIVE_PATH _rel ${root} ${_file})
            string(APPEND _errors "\n  ${_rel} includes ${_header}: ${_lib} comes before ${_owner_${_key}}")
          endif()
        endforeach()
      endforeach()
    endforeach()
    math(EXPR _index "${_index} + 1")
  endforeach()
  if(_errors)
    message(FATAL_ERROR "Includes against the order of the libraries (cmake/zyv.cmake):${_errors}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zyv_check_include_order(${ROOT} ${ORDER})
endif()
