# SPDX-License-Identifier: GPL-3.0-or-later
# setup_medium: the installation medium in the build folder (medium/), laid out from the build.
set(KQ_MEDIUM_DIR ${CMAKE_BINARY_DIR}/medium)
set(medium_args
  -DMEDIUM=${KQ_MEDIUM_DIR}
  -DLIST=${CMAKE_BINARY_DIR}/medium-paths.txt
  -DDATA=${CMAKE_SOURCE_DIR}/data
  -DUNINST=$<TARGET_FILE:UnInst>
  -DKQ=$<TARGET_FILE:kq>
  -DSETUP=$<TARGET_FILE:setup>
  -DHELP=${CMAKE_SOURCE_DIR}/builder/resources/help
  -DSTRIP=${CMAKE_STRIP})
set(medium_deps UnInst kq setup setup_medium_list ${CMAKE_CURRENT_SOURCE_DIR}/medium_layout.cmake)
# The window's programs join the medium when this build has them (their folders are added
# before this one); otherwise the medium carries placeholders under their names.
if(TARGET KqDe)
  list(APPEND medium_args -DKQDE=$<TARGET_FILE:KqDe>)
  list(APPEND medium_deps KqDe)
endif()
if(TARGET Rivizari)
  list(APPEND medium_args -DRIVIZARI=$<TARGET_FILE:Rivizari>)
  list(APPEND medium_deps Rivizari)
endif()
file(GLOB medium_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/medium.stamp
  COMMAND setup_medium_list > ${CMAKE_BINARY_DIR}/medium-paths.txt
  COMMAND ${CMAKE_COMMAND} ${medium_args} -P ${CMAKE_CURRENT_SOURCE_DIR}/medium_layout.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/medium.stamp
  DEPENDS ${medium_deps} ${medium_data}
  COMMAND_EXPAND_LISTS
  COMMENT "Laying out the installation medium in ${KQ_MEDIUM_DIR}")
add_custom_target(setup_medium ALL DEPENDS ${CMAKE_BINARY_DIR}/medium.stamp)
