# cmake -DROOT=<source> -DLUPDATE=<lupdate> -DWORK=<scratch dir> -P check_translations.cmake
# Fails when a text of the program is not in a translation, or not
# translated there, or when a caption or message reaches a window as a bare
# literal that the translation system cannot see.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB ts_files ${ROOT}/translations/*.ts)
if(NOT ts_files)
  message(FATAL_ERROR "no translations in ${ROOT}/translations")
endif()
set(failed FALSE)
foreach(ts ${ts_files})
  get_filename_component(name ${ts} NAME)
  configure_file(${ts} ${WORK}/${name} COPYONLY)
  # The same call as scripts/veriscribe.sh translations makes.
  execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${ROOT}/src -ts ${WORK}/${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}: ${out}")
  endif()
  file(READ ${WORK}/${name} text)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"[^<]*</translation>" unfinished "${text}")
  foreach(entry ${unfinished})
    message(SEND_ERROR "${name}: not translated: ${entry}")
    set(failed TRUE)
  endforeach()
  file(READ ${ts} committed)
  if(NOT committed STREQUAL text)
    message(SEND_ERROR "${name} is not up to date with src/: run bash scripts/veriscribe.sh translations")
    set(failed TRUE)
  endif()
endforeach()

# A caption or message given to a widget or a message box as a bare literal.
file(GLOB_RECURSE sources ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
# A text starts with a letter (or a mnemonic, a bracket or a blank before
# one); masks such as "*.htm*" and separators are no texts.
set(literal "(\"|QStringLiteral\\(\")[ &(\\[]*[A-Za-z]")
set(bare "(setWindowTitle|setText|setToolTip|setPlaceholderText|setTitle|NamedButton|NamedPlainButton|new QPushButton|new QLabel|new QCheckBox|new QRadioButton|new QGroupBox)\\(${literal}|(ShowWarning|ShowInfo|AskYesNo|AskYesNoCancel)\\([^,()]*, *${literal}")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "${bare}")
  foreach(line ${lines})
    message(SEND_ERROR "${source}: a text the translation system cannot see: ${line}")
    set(failed TRUE)
  endforeach()
endforeach()
# In a window, any literal that reads as words (a capital, then a blank) is
# a text, except the windows' settings keys (kTag).
list(FILTER sources INCLUDE REGEX "(_window|_dialog|_ui)\\.(cpp|h)$")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "QStringLiteral\\(\"[A-Z][A-Za-z]* [^\"]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "kTag")
      message(SEND_ERROR "${source}: a text the translation system cannot see: ${line}")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "translations are not complete")
endif()
