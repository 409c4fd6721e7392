# Run by `cmake --install` once the programs are in place (ZYV_DESKTOP_ENTRIES names the entries, set by
# install.cmake). Each desktop entry is installed with the installed program's whole path in its Exec line, so that
# the desktop starts the program of this installation whether or not its bin folder is on the PATH (moving the tree
# keeps the programs working, the entries need installing again); a list of default applications says which program
# opens a type that several take; then the desktop's caches of the prefix (MIME database, the applications' MIME
# types) are brought up to date, unless the tree is being staged for a package (DESTDIR), whose own installation
# does that.

# The path as the first word of an Exec value: quoted when it holds a character the entry format reserves, with
# the escapes of a quoted argument and, on top of them, those of a string value (a backslash is written four times).
function(_zyv_exec_program path out)
  if(path MATCHES "[\n\r]")
    message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${path}")
  endif()
  set(_quote FALSE)
  foreach(_c " " "\t" "\"" "'" "\\" ">" "<" "~" "|" "&" "$" "*" "?" "#" "(" ")" "`")
    string(FIND "${path}" "${_c}" _at)
    if(_at GREATER -1)
      set(_quote TRUE)
    endif()
  endforeach()
  string(FIND "${path}" ";" _at)
  if(_at GREATER -1)
    set(_quote TRUE)
  endif()
  set(_value "${path}")
  if(_quote)
    string(REPLACE "\\" "\\\\\\\\" _value "${_value}")
    string(REPLACE "\"" "\\\\\"" _value "${_value}")
    string(REPLACE "`" "\\\\`" _value "${_value}")
    string(REPLACE "$" "\\\\$" _value "${_value}")
    set(_value "\"${_value}\"")
  endif()
  string(REPLACE "%" "%%" _value "${_value}")
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

# A prefix given relative (cmake --install build --prefix dir) is taken from the folder the install runs in, as for
# every other file; the Exec lines need it whole.
get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_applications "$ENV{DESTDIR}${_prefix}/share/applications")
file(MAKE_DIRECTORY "${_applications}")
foreach(_entry ${ZYV_DESKTOP_ENTRIES})
  file(READ "${_entry}" _text)
  string(FIND "${_text}" "\nExec=" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "${_entry} has no Exec line")
  endif()
  math(EXPR _start "${_at} + 6")
  string(SUBSTRING "${_text}" 0 ${_start} _before)
  string(SUBSTRING "${_text}" ${_start} -1 _rest)
  string(REGEX MATCH "^[^ \n]+" _program "${_rest}")
  string(LENGTH "${_program}" _length)
  string(SUBSTRING "${_rest}" ${_length} -1 _after)
  if(NOT EXISTS "$ENV{DESTDIR}${_prefix}/bin/${_program}")
    message(FATAL_ERROR "${_entry} starts ${_program}, which is not installed in ${_prefix}/bin")
  endif()
  _zyv_exec_program("${_prefix}/bin/${_program}" _exec)
  get_filename_component(_name "${_entry}" NAME)
  set(_target "${_applications}/${_name}")
  message(STATUS "Installing: ${_target}")
  file(WRITE "${_target}" "${_before}${_exec}${_after}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_target}")
endforeach()

# Which program opens a file type that more than one entry takes, when the user has not chosen: the editor opens
# workspaces, templates, packages and transformers (it installs the last two), rather than the runner or the
# definition editor. Written only where the prefix has no list of defaults, or has this one from an earlier install.
set(_defaults "${_applications}/mimeapps.list")
set(_marker "# Defaults of the ZYV programs, written by their installation.")
set(_write TRUE)
if(EXISTS "${_defaults}")
  file(READ "${_defaults}" _current)
  string(FIND "${_current}" "${_marker}" _ours)
  if(NOT _ours EQUAL 0)
    set(_write FALSE)
    message(STATUS "Kept as it is (it is not the ZYV programs' own): ${_defaults}")
  endif()
endif()
if(_write)
  message(STATUS "Installing: ${_defaults}")
  file(WRITE "${_defaults}" "${_marker}\n[Default Applications]\n"
    "application/x-zyv-workspace=zyvtrellan.desktop\n"
    "application/x-zyv-workspace-template=zyvtrellan.desktop\n"
    "application/x-zyv-package=zyvtrellan.desktop\n"
    "application/x-zyv-transformer=zyvtrellan.desktop\n"
    "x-scheme-handler/zyv-auth=zyvauthhandler.desktop\n")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_defaults}")
endif()

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(_zyv_update_mime update-mime-database)
  find_program(_zyv_update_desktop update-desktop-database)
  foreach(_step "_zyv_update_mime;share/mime" "_zyv_update_desktop;share/applications")
    list(GET _step 0 _tool)
    list(GET _step 1 _folder)
    if(NOT ${_tool})
      message(STATUS "Not brought up to date (its tool is not installed): ${_prefix}/${_folder}")
      continue()
    endif()
    # update-mime-database notes on its error stream that a folder outside the desktop's search path is not
    # searched; the exit code alone tells a failure.
    execute_process(COMMAND "${${_tool}}" "${_prefix}/${_folder}" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
      message(WARNING "${${_tool}} ${_prefix}/${_folder} failed: ${_err}")
    endif()
  endforeach()
endif()
