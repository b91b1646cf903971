# The five PDF fonts and their licences, copied from the pinned npm packages
# into ${CMAKE_BINARY_DIR}/fonts, which the native core reads by default
# (COURTLARK_FONT_DIR overrides it at run time).
set(COURTLARK_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(FONT_PACKAGES ${PROJECT_SOURCE_DIR}/node_modules/@expo-google-fonts)
set(FONT_SOURCES
  ${FONT_PACKAGES}/inter/400Regular/Inter_400Regular.ttf
  ${FONT_PACKAGES}/libre-baskerville/400Regular/LibreBaskerville_400Regular.ttf
  ${FONT_PACKAGES}/libre-baskerville/700Bold/LibreBaskerville_700Bold.ttf
  ${FONT_PACKAGES}/ibm-plex-mono/400Regular/IBMPlexMono_400Regular.ttf
  ${FONT_PACKAGES}/ibm-plex-mono/700Bold/IBMPlexMono_700Bold.ttf)

set(FONT_OUTPUTS)
foreach(source IN LISTS FONT_SOURCES)
  get_filename_component(name ${source} NAME)
  list(APPEND FONT_OUTPUTS ${COURTLARK_FONT_DIR}/${name})
  add_custom_command(OUTPUT ${COURTLARK_FONT_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COURTLARK_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${COURTLARK_FONT_DIR}/${name}
    DEPENDS ${source} VERBATIM)
endforeach()
# Each package's font licence (SIL Open Font License 1.1).
foreach(family inter libre-baskerville ibm-plex-mono)
  set(licence ${COURTLARK_FONT_DIR}/LICENSE-${family}.txt)
  list(APPEND FONT_OUTPUTS ${licence})
  add_custom_command(OUTPUT ${licence}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COURTLARK_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${FONT_PACKAGES}/${family}/LICENSE_FONT ${licence}
    DEPENDS ${FONT_PACKAGES}/${family}/LICENSE_FONT VERBATIM)
endforeach()

add_custom_target(courtlark_fonts DEPENDS ${FONT_OUTPUTS})
if(TARGET courtlark_print)
  get_target_property(print_type courtlark_print TYPE)
  if(NOT print_type STREQUAL "INTERFACE_LIBRARY")
    add_dependencies(courtlark_print courtlark_fonts)
    target_compile_definitions(courtlark_print PRIVATE
      COURTLARK_DEFAULT_FONT_DIR="${COURTLARK_FONT_DIR}")
  endif()
endif()
