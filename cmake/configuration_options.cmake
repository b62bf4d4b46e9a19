# The include check reads the compile commands of the configuration the build was configured for,
# and the link checks link that one: an option given to one configuration only (Debug, Release,
# RelWithDebInfo, MinSizeRel) would build the layers unchecked in the others. So the layers'
# options are the same in every configuration: ravelund_same_options_in_every_configuration(<target>...)
# refuses, at the end of the configure, a $<CONFIG> expression (or a $<GENEX_EVAL>) in what the
# targets, the targets they link or read a property of (directly or not) and their files are given,
# an option of one configuration's own property (COMPILE_DEFINITIONS_DEBUG...), and in the
# per-configuration flags of the compiler (CMAKE_CXX_FLAGS_<CONFIG>) anything but optimisation,
# debug information and NDEBUG; the linkers' per-configuration flags must be empty.
function(ravelund_same_options_in_every_configuration)
  # A deferred call reads its arguments when it runs: the targets are written into it now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                                           CALL ravelund_check_configuration_options ${ARGN})")
endfunction()

function(ravelund_check_configuration_options)
  # Set here: the check runs deferred, in the top directory's scope, not in its includer's.
  set(RAVELUND_CONFIGURATIONS Debug Release RelWithDebInfo MinSizeRel)
  set(RAVELUND_OPTION_PROPERTIES
      INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
      COMPILE_OPTIONS INTERFACE_COMPILE_OPTIONS COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS
      COMPILE_FLAGS PRECOMPILE_HEADERS INTERFACE_PRECOMPILE_HEADERS SOURCES INTERFACE_SOURCES
      LINK_LIBRARIES INTERFACE_LINK_LIBRARIES LINK_OPTIONS INTERFACE_LINK_OPTIONS LINK_FLAGS
      LINK_DIRECTORIES INTERFACE_LINK_DIRECTORIES STATIC_LIBRARY_OPTIONS)
  set(RAVELUND_SOURCE_OPTION_PROPERTIES COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
  # What one configuration's compiler flags may hold.
  set(RAVELUND_CONFIGURATION_FLAG "^-(O[0-3sgz]?|Ofast|g[0-3]?|gdwarf(-[0-9])?|DNDEBUG)$")
  # A generator expression that tells the configurations apart, or evaluates again what an expression
  # built (from pieces such as $<1:$> and $<ANGLE-R>, which no reading of the text can put together).
  set(RAVELUND_CONFIGURATION_EXPRESSION "\\$<CONFIG(URATION)?[:>]|\\$<(TARGET_)?GENEX_EVAL:")
  set(faults "")
  set(configurations ${RAVELUND_CONFIGURATIONS} ${CMAKE_CONFIGURATION_TYPES} ${CMAKE_BUILD_TYPE})
  list(REMOVE_DUPLICATES configurations)
  foreach(configuration ${configurations})
    string(TOUPPER "${configuration}" upper)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS_${upper}}")
    foreach(flag ${flags})
      if(NOT flag MATCHES "${RAVELUND_CONFIGURATION_FLAG}")
        list(APPEND faults "CMAKE_CXX_FLAGS_${upper}: ${flag}")
      endif()
    endforeach()
    foreach(kind EXE SHARED STATIC MODULE)
      if(NOT "${CMAKE_${kind}_LINKER_FLAGS_${upper}}" STREQUAL "")
        list(APPEND faults "CMAKE_${kind}_LINKER_FLAGS_${upper}: ${CMAKE_${kind}_LINKER_FLAGS_${upper}}")
      endif()
    endforeach()
  endforeach()

  # The targets given and every target they link, followed through the link lists' expressions.
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST seen OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    set(properties ${RAVELUND_OPTION_PROPERTIES})
    foreach(configuration ${configurations})
      string(TOUPPER "${configuration}" upper)
      list(APPEND properties COMPILE_DEFINITIONS_${upper} LINK_FLAGS_${upper} STATIC_LIBRARY_FLAGS_${upper}
                  LINK_INTERFACE_LIBRARIES_${upper})
    endforeach()
    foreach(property ${properties})
      get_target_property(value ${target} ${property})
      if(NOT value)
        continue()
      endif()
      if(property MATCHES "_(DEBUG|RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
        list(JOIN value " " value)
        list(APPEND faults "${target}: ${property} ${value}")
        continue()
      endif()
      foreach(item IN LISTS value)
        if(item MATCHES "${RAVELUND_CONFIGURATION_EXPRESSION}")
          list(APPEND faults "${target}: ${property} ${item}")
        endif()
      endforeach()
      if(property MATCHES "LINK_LIBRARIES$")
        string(REGEX MATCHALL "[A-Za-z0-9_.+:-]+" names "${value}")
        list(APPEND pending ${names})
      endif()
      # A target whose property this one reads ($<TARGET_PROPERTY:other,INTERFACE_...> evaluates
      # the other's expressions) is held to the same, linked or not.
      string(REGEX MATCHALL "\\$<TARGET_PROPERTY:[^,>]+," reads "${value}")
      list(TRANSFORM reads REPLACE "^\\$<TARGET_PROPERTY:(.*),$" "\\1")
      list(APPEND pending ${reads})
    endforeach()
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source ${sources})
      # A relative path is the target's folder's, not the top one's where this runs.
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" OUTPUT_VARIABLE path)
      foreach(property ${RAVELUND_SOURCE_OPTION_PROPERTIES})
        get_source_file_property(value "${path}" TARGET_DIRECTORY ${target} ${property})
        foreach(item IN LISTS value)
          if(item MATCHES "${RAVELUND_CONFIGURATION_EXPRESSION}")
            list(APPEND faults "${target}: ${source} ${property} ${item}")
          endif()
        endforeach()
      endforeach()
      foreach(configuration ${configurations})
        string(TOUPPER "${configuration}" upper)
        get_source_file_property(value "${path}" TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS_${upper})
        if(value)
          list(JOIN value " " value)
          list(APPEND faults "${target}: ${source} COMPILE_DEFINITIONS_${upper} ${value}")
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Options given to one configuration only, which the layers' checks do not read:\n  ${text}")
  endif()
endfunction()
