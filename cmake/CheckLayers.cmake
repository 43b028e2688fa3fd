# The layering rule, checked on the sources (run by CTest with cmake -P):
#   cmake -DSRC=<repo>/src -P CheckLayers.cmake          checks the tree, fails on a breach
#   cmake -DSELFTEST=<scratch dir> -P CheckLayers.cmake  checks the checker on a made-up tree
#
# Rules:
# - A file of src/<layer> includes only headers of its own layer or of a lower one, in
#   the order below. src/main may include anything.
# - A model file (any folder but the GUI ones: src/app, src/editor, src/main and the
#   qt/ subfolder of any layer) includes no Qt header and no header of a GUI folder.
# - Every folder of src is in the order (or is src/main), so that a new layer is placed
#   in it before it gets code.

cmake_minimum_required(VERSION 3.25)

set(LAYER_ORDER platform core algebra geometry circuit analysis editor documents formulas
    graphs instruments app)
set(GUI_LAYERS app editor main)

# True when the path (relative to src) is in a GUI folder.
function(_is_gui rel out)
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  if(layer IN_LIST GUI_LAYERS OR rel MATCHES "^[^/]+/qt/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Sets out to the list of breaches found under root, one "file: reason" each.
function(check_tree root out)
  set(breaches "")
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp")
  list(SORT files)
  foreach(rel IN LISTS files)
    string(REGEX MATCH "^[^/]+" layer "${rel}")
    if(layer STREQUAL rel)
      list(APPEND breaches "${rel}: file outside a layer folder")
      continue()
    endif()
    if(layer STREQUAL "main")
      continue()
    endif()
    list(FIND LAYER_ORDER "${layer}" rank)
    if(rank LESS 0)
      list(APPEND breaches "${rel}: folder '${layer}' is not in the layer order")
      continue()
    endif()
    _is_gui("${rel}" gui)
    file(STRINGS "${root}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      if(header MATCHES "^Q" AND NOT gui)
        list(APPEND breaches "${rel}: model code includes the Qt header <${header}>")
        continue()
      endif()
      if(NOT header MATCHES "/")
        continue()  # a standard header or one beside the file
      endif()
      string(REGEX MATCH "^[^/]+" target "${header}")
      if(target STREQUAL "main")
        list(APPEND breaches "${rel}: includes ${header} of src/main")
        continue()
      endif()
      list(FIND LAYER_ORDER "${target}" target_rank)
      if(target_rank LESS 0)
        continue()  # a library header such as gtest/gtest.h
      endif()
      if(target_rank GREATER rank)
        list(APPEND breaches "${rel}: layer ${layer} includes ${header} of the higher layer ${target}")
        continue()
      endif()
      if(NOT gui)
        _is_gui("${header}" header_gui)
        if(header_gui)
          list(APPEND breaches "${rel}: model code includes the GUI header ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${breaches}" PARENT_SCOPE)
endfunction()

if(DEFINED SELFTEST)
  # A made-up tree with one case per rule; the checker must report exactly the bad ones.
  set(root "${SELFTEST}/src")
  file(REMOVE_RECURSE "${root}")
  set(cases
    "core/Ok.h|#include \"platform/Texte.h\"\n#include <vector>\n#include \"Voisin.h\"\n#include \"core/App.h\"\n"
    "core/Monte.cpp|#include \"platform/Texte.h\"\n  #  include \"algebra/CExpAlg.h\"\n"
    "algebra/AvecQt.h|#include <QString>\n"
    "algebra/Commentaire.cpp|// #include \"app/AppZandrup.h\"\n/* #include <QWidget> */\n"
    "platform/qt/Rendu.cpp|#include <QPainter>\n#include \"platform/Graphics.h\"\n"
    "platform/Graphics.cpp|#include \"platform/qt/QtGraphics.h\"\n"
    "geometry/sous/Profond.cpp|#include \"circuit/CSchema.h\"\n"
    "circuit/Main.cpp|#include \"main/main.h\"\n"
    "app/Fenetre.cpp|#include <QDialog>\n#include \"circuit/CSchema.h\"\n#include \"platform/qt/QtFonts.h\"\n"
    "editor/Canvas.cpp|#include \"app/AppZandrup.h\"\n"
    "editor/Panneau.cpp|#include \"formulas/CFormule2D.h\"\n#include \"analysis/CCircuit.h\"\n"
    "main/main.cpp|#include <QApplication>\n#include \"app/AppZandrup.h\"\n"
    "gtest/Test.cpp|#include \"core/App.h\"\n"
    "Seul.cpp|#include <vector>\n")
  foreach(c IN LISTS cases)
    string(REGEX REPLACE "\\|.*$" "" path "${c}")
    string(REGEX REPLACE "^[^|]*\\|" "" text "${c}")
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${root}/${path}" "${text}")
  endforeach()
  check_tree("${root}" found)
  set(expected
    "Seul.cpp: file outside a layer folder"
    "algebra/AvecQt.h: model code includes the Qt header <QString>"
    "circuit/Main.cpp: includes main/main.h of src/main"
    "core/Monte.cpp: layer core includes algebra/CExpAlg.h of the higher layer algebra"
    "editor/Canvas.cpp: layer editor includes app/AppZandrup.h of the higher layer app"
    "editor/Panneau.cpp: layer editor includes formulas/CFormule2D.h of the higher layer formulas"
    "geometry/sous/Profond.cpp: layer geometry includes circuit/CSchema.h of the higher layer circuit"
    "gtest/Test.cpp: folder 'gtest' is not in the layer order"
    "platform/Graphics.cpp: model code includes the GUI header platform/qt/QtGraphics.h")
  list(SORT found)
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " f "${found}")
    string(REPLACE ";" "\n  " e "${expected}")
    message(FATAL_ERROR "The layering check reports\n  ${f}\ninstead of\n  ${e}")
  endif()
  file(REMOVE_RECURSE "${root}")
  message(STATUS "The layering check finds each breach of the made-up tree and nothing else.")
elseif(DEFINED SRC)
  check_tree("${SRC}" found)
  if(found)
    string(REPLACE ";" "\n  " f "${found}")
    message(FATAL_ERROR "Layering rule broken:\n  ${f}")
  endif()
  message(STATUS "Layers hold.")
else()
  message(FATAL_ERROR "Give -DSRC=<src folder> or -DSELFTEST=<scratch folder>.")
endif()
