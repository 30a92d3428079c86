# Stops the page's link when the routines named to catch (YARNE_WEB_CATCHERS
# in web/CMakeLists.txt) are not the ones that do: a name no longer built (a
# routine renamed or given other parameters would catch nothing in the page),
# or a catch clause in a file of the page's program other than those said.
#   cmake -DNM=llvm-nm -DNAMES=a,b -DLIBRARIES=x.a,y.a -DSOURCES=/.../src
#         -DFILES=page_files.txt -DCATCHES=shell/ending.cpp:6,... -P check_catchers.cmake
string(REPLACE "," ";" names "${NAMES}")
string(REPLACE "," ";" libraries "${LIBRARIES}")
string(REPLACE "," ";" catches "${CATCHES}")
execute_process(COMMAND ${NM} --defined-only ${libraries}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the routines of ${libraries}")
endif()
foreach(name ${names})
  string(FIND "${symbols}" " ${name}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "No routine ${name} is built, though web/CMakeLists.txt names it "
                        "among the routines that catch (YARNE_WEB_CATCHERS): give its new name.")
  endif()
endforeach()

# The C++ catch clauses of every file of the page's program, listed in FILES
# (the page's own JavaScript inside EM_JS catches `e`).
file(STRINGS ${FILES} files)
foreach(file ${files})
  file(STRINGS ${file} clauses REGEX "catch \\((const |\\.\\.\\.)")
  list(LENGTH clauses count)
  file(RELATIVE_PATH name ${SOURCES} ${file})
  set(expected 0)
  foreach(entry ${catches})
    if(entry MATCHES "^${name}:([0-9]+)$")
      set(expected ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "src/${name} has ${count} catch clauses where web/CMakeLists.txt "
                        "expects ${expected}: name the routine that catches in YARNE_WEB_CATCHERS "
                        "and count its clauses in YARNE_WEB_CATCHES.")
  endif()
endforeach()
