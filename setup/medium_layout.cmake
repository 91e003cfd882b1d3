# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the installation medium: every path of the plan, from the build where the project
# has a counterpart and as a marked placeholder where it has none.
# cmake -DMEDIUM=DIR -DLIST=FILE -DDATA=DIR -DUNINST=F -DKQ=F -DSETUP=F [-DKQDE=F] [-DRIVIZARI=F]
#       [-DHELP=DIR] [-DSTRIP=PROGRAM] -P medium_layout.cmake
file(REMOVE_RECURSE "${MEDIUM}")
file(MAKE_DIRECTORY "${MEDIUM}")
file(STRINGS "${LIST}" paths ENCODING UTF-8)

set(map_UnInst.exe "${UNINST}")
set(map_kq "${KQ}")
if(KQDE)
  set(map_kqde.exe "${KQDE}")
endif()
if(RIVIZARI)
  set(map_Rivizari.exe "${RIVIZARI}")
endif()
# The builder's help is one HTML page, under its own name.
if(HELP AND EXISTS "${HELP}/bauern.html")
  set(map_bauern.html "${HELP}/bauern.html")
endif()
foreach(n 1 2 3 4 5 6)
  set(map_Model${n}.skb "${DATA}/model${n}.skb")
  set(map_Model${n}.ktd "${DATA}/model${n}.ktd")
  set(map_Model${n}.vej "${DATA}/model${n}.vej")
endforeach()
set(map_verbs.txt "${DATA}/verbs.txt")
set(map_anaword.txt "${DATA}/anaword.txt")
set(map_default.par "${DATA}/Default.par")
set(map_default2.par "${DATA}/default2.par")
foreach(d mid_135 mid_143 Grosse Kleine Mini Umlaud)
  set(map_Dic/${d}.dic "${DATA}/${d}.dic")
endforeach()
set(map_Dic/DkSort.dic "${DATA}/dksort.dic")

# Folder contents: the models as the templates name them, the walks and parameter files.
file(GLOB models "${DATA}/model*.ktd")
file(GLOB walks "${DATA}/model*.vej" "${DATA}/*.par")
set(folder_Skabelon/ ${models})
set(folder_Model/ ${models})
set(folder_Walk/ ${walks})
set(folder_Vej/ ${walks})

# A program on the medium: executable, and stripped as a shipped program is (no symbols, no
# debugging information, so no path of the build machine's source tree).
function(kq_medium_program path)
  file(CHMOD "${path}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  if(STRIP)
    execute_process(COMMAND "${STRIP}" --strip-all "${path}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot strip ${path}")
    endif()
  endif()
endfunction()

# The plan's other template names have no template of their own in this project: each carries
# one of the six model templates in turn, so that every template installed opens and fills.
set(next_model 1)
foreach(p IN LISTS paths)
  if(p MATCHES "^[^/]*\\.skb$" AND NOT DEFINED map_${p})
    set(map_${p} "${DATA}/model${next_model}.skb")
    math(EXPR next_model "${next_model} % 6 + 1")
  endif()
endforeach()

set(placeholders 0)
foreach(p IN LISTS paths)
  if(p MATCHES "/$")
    file(MAKE_DIRECTORY "${MEDIUM}/${p}")
    if(DEFINED folder_${p})
      file(COPY ${folder_${p}} DESTINATION "${MEDIUM}/${p}")
    endif()
    continue()
  endif()
  get_filename_component(dir "${MEDIUM}/${p}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  if(DEFINED map_${p})
    file(COPY_FILE "${map_${p}}" "${MEDIUM}/${p}")
    if(p STREQUAL "kqde.exe" OR p STREQUAL "Rivizari.exe" OR p STREQUAL "kq" OR
       p STREQUAL "UnInst.exe")
      kq_medium_program("${MEDIUM}/${p}")
    endif()
  elseif(p MATCHES "\\.in_$")
    # The settings files the run copies under their .ini names and appends to.
    if(p STREQUAL "tegner.in_")
      file(WRITE "${MEDIUM}/${p}" "[Tegner]\r\n")
    else()
      file(WRITE "${MEDIUM}/${p}" "[Opsat]\r\n")
    endif()
  else()
    math(EXPR placeholders "${placeholders} + 1")
    set(comment "")
    if(p MATCHES "\\.(skb|ini)$")
      set(comment "; ")
    endif()
    file(WRITE "${MEDIUM}/${p}"
         "${comment}PLACEHOLDER: \"${p}\" is a file of the installation plan that has no\n"
         "${comment}counterpart in this project. It stands here so that the installer copies\n"
         "${comment}and checks exactly the files its plan names; it does nothing.\n")
  endif()
endforeach()
file(COPY_FILE "${SETUP}" "${MEDIUM}/setup")
kq_medium_program("${MEDIUM}/setup")
file(WRITE "${MEDIUM}/PLACEHOLDERS.txt"
     "Files of this medium that are placeholders: ${placeholders}. Each begins with\n"
     "\"PLACEHOLDER:\" (or \"; PLACEHOLDER:\" in templates and settings files).\n"
     "Start the installation with ./setup (or ./setup --unattended).\n")
message(STATUS "medium in ${MEDIUM}: ${placeholders} placeholder files")
