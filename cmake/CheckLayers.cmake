# Fails when a source file under src/ includes a header of a folder its layer may not use, however the
# include is written: with quotes or angle brackets, through "../", with spaces around the `#` or before the
# name. An include whose name is not a plain quoted or bracketed path (a macro) is refused too, since it
# cannot be checked. The build's per-library include roots already hide the folders above; this also catches
# a path relative to the including file, which no include root can hide.
# Run: cmake -DSRC=<repo>/src -P CheckLayers.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(problems 0)
macro(tw_layer_problem text)
  file(RELATIVE_PATH rel_file "${SRC}" "${f}")
  message("layering: ${rel_file} ${text}")
  math(EXPR problems "${problems} + 1")
endmacro()

foreach(layer ${tw_layers})
  file(GLOB files "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.hpp" "${SRC}/${layer}/*.inc" "${SRC}/${layer}/*.cpp")
  foreach(f ${files})
    get_filename_component(fdir "${f}" DIRECTORY)
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        tw_layer_problem("has an include the check cannot read: ${line}")
        continue()
      endif()
      set(quoted "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      # Where the compiler may find it: beside the file (quoted names), under src/ (any name), or, for a name
      # that starts with ./ or ../, the place it points at even if nothing is there yet.
      if(quoted STREQUAL "\"" AND EXISTS "${fdir}/${name}")
        get_filename_component(found "${fdir}/${name}" ABSOLUTE)
      elseif(EXISTS "${SRC}/${name}")
        get_filename_component(found "${SRC}/${name}" ABSOLUTE)
      elseif(name MATCHES "^\\.\\.?/")
        get_filename_component(found "${fdir}/${name}" ABSOLUTE)
      else()
        continue()  # the standard library or a third-party header
      endif()
      file(RELATIVE_PATH rel "${SRC}" "${found}")
      if(rel MATCHES "^\\.\\./")
        tw_layer_problem("includes ${name}, outside src/")
        continue()
      endif()
      get_filename_component(dir "${rel}" DIRECTORY)
      if(dir STREQUAL layer)
        continue()
      endif()
      list(FIND allow_${layer} "${dir}" allowed)
      if(allowed EQUAL -1)
        tw_layer_problem("includes ${dir}/ (${layer}/ may use: ${allow_${layer}})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} include(s) against the layering")
endif()
